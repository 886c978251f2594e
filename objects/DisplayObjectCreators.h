// Adds the display objects' own classes to the page engine's display-object
// factory. Called by InstallObjects.
#pragma once

void AddDisplayObjectCreators();
