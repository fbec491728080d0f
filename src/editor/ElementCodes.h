#pragma once
#include <QString>

class PageProject;

// Codes the module understands for the option texts that elements store. Texts are compared
// exactly; a text outside a table gives 0.
int TouchFunctionToCode(const QString& text);
int AlignmentToCode(const QString& text);
int ClockFormatToCode(const QString& text);
// The font id the project's font library gives the name, or 6 when it knows none (also for an
// empty name).
int FontNameToId(const QString& fontName, const PageProject& project);
