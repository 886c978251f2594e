// The engine put together: every subsystem installs what it offers the
// subsystems built before it (their services and the page engine's
// factories), in the order of building. Linking the engine runs it before
// main; it runs once however often it is called.
#pragma once

void AssembleEngine();
