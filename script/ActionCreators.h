// Adds the script subsystem's own action classes to the page engine's action
// factory. Called by InstallScript.
#pragma once

void AddActionCreators();
