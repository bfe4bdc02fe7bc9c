#pragma once
// Builds the four objects of base/Singletons.h in the current working
// directory, in their order, each arranging for its own destruction at exit,
// then starts the overlays shown over them.
void constructSingletons();
