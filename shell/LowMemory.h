// What start-up installs against running out of memory: the low-memory
// report and the allocator's failure handler, both of which give up the
// memory reserve first.
#pragma once

#include <cstddef>
#include <cstdint>

// Deletes the pictures kept only to be used again: the bitmap cache's
// recently released pictures and the spare slate.
void DropKeptPictures();
// Frees the reserve and the kept pictures and shows message 1063 in an OK
// box; answers the button, or 0 at once when that box is already up.
int32_t OnLowMemory();
// Frees the reserve and asks Retry or Cancel with message 1063: 1 has the
// allocation tried again, 0 lets it fail (also when asked again meanwhile).
int32_t OnAllocationFailure(size_t requested);
