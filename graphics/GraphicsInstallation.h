// What graphics and imaging offers the subsystems built before it: the services they
// declare and it implements, and the creators it registers in the page
// engine's factories. Run once, at start-up, in the order of building
// (shell/EngineAssembly.cpp).
#pragma once

void InstallGraphics();
