#pragma once
// Bringing a just-opened project of an older format to the current one.
class CProjectManager;

// The VP pools and blocks, the timer VPs, and every page file rewritten in the current format.
// A page file that cannot be upgraded is reported and the others still are.
void UpgradeProject(CProjectManager& project);
