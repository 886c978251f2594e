// Adds the media subsystem's classes to the page engine's factories: the
// players by kind and the display objects it owns. Called by InstallMedia.
#pragma once

void AddMediaCreators();
