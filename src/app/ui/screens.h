#pragma once

/// Fills screenRegistry() with every subsystem's screens, once; a second call does nothing.
void registerSubsystemScreens();
