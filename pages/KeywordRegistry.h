// The keyword lists of the page language and the routing tables that the
// start-up step allocates for them.
#pragma once

// Gives every keyword's id its index in its list (the NULL_ entries 0) and
// allocates the per-action, per-event and per-object-type routing tables.
// Called once at start-up, before the data volume is located.
void NumberTypeIds();
// Frees what NumberTypeIds allocated; called once at shut-down.
void FreeTypeTables();
