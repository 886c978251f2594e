// Everything the engine may call of the platform layer.
#pragma once

#include "platform/types.h"
#include "platform/user.h"
#include "platform/kernel.h"
#include "platform/gdi.h"
#include "platform/registry.h"
#include "platform/winmm.h"
#include "platform/wing.h"
#include "platform/comdlg.h"
#include "platform/shell.h"
#include "platform/version.h"
#include "platform/quicktime.h"
