#pragma once
// Platform-internal: how our controls present themselves to assistive
// technology through Qt's accessibility bridge (AT-SPI on Linux).

// Makes Qt ask us first for the accessible side of our controls: the main
// form is a window, grids are tables, tab strips page-tab lists, spin edits
// spin boxes, edit boxes text fields; everything else keeps Qt's own.
// Interfaces are made only when assistive technology asks, so this costs
// nothing at start.
void InstallAccessibility();
