#include "pages/VZCViewerPanel.h"

VZCBool VZCViewerPanel::Activate() { return VZCGenericPanel::Activate(); }
