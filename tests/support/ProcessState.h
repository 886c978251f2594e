// The whole program's process-wide state put back to what a fresh process
// has, so that a test starts the same whatever ran before it in the process.
// The test program's main runs it before every test; a test that adds a
// process-wide state of its own (a cache, a registry, a hook that stays
// installed, a value loaded once) adds its reset here.
#pragma once

void ResetProcessStateForTesting();
