#pragma once
// Element blocks on the private clipboard: the selected elements of a page as flat records.
class CElementTable;
class IClipboardPort;

// Puts an element block of the table's selected elements (a key that owns its pop-up pair is
// followed by its title and window records). 1 put, 0 nothing selected or the clipboard could not
// be set.
int CopyElementsToClipboard(const CElementTable& table, IClipboardPort& port);
