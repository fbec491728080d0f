/*
 * Builds the SheetEdit for a row from its pane and its grid.
 */
#include "properties/SheetEdit.h"

#include "properties/PropItem.h"
#include "properties/PropertiesPane.h"

SheetEdit EditOf(const PropertiesPane& pane, PropItem& row)
{
    return SheetEdit{pane.Host(), pane.Project(), row.grid()};
}
