#pragma once
// Set-up of the core that every program using it (the editor, the tests, the tools) runs
// once, after its Qt application object exists and before it loads or stores anything.
void InitializeCore();
