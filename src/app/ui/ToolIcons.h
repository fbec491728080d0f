#pragma once
// The toolbar pictures: a rounded tile with a short mark, drawn at run time.
#include <QColor>
#include <QIcon>
#include <QString>

QIcon TileIcon(const QString& mark, const QColor& colour);
