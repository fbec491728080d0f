#pragma once
// The grids that have their own loader and applier register them with the pane here.
class PropertiesPane;

void InstallSheets(PropertiesPane& pane);
