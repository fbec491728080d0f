/*
 * Builds the output-pane lines of the picture and animation tables. Every function but CompiledOk
 * starts its line with an ERROR, WARNING or SUCCESS level and a colon, and arg puts the given name
 * in place of %1.
 */
#include "project/ResourceMessages.h"

namespace ResourceMessages {

// TooSmall("logo") gives "ERROR:logo too small".
QString TooSmall(const QString& name) { return QStringLiteral("ERROR:%1 too small").arg(name); }
QString ImportOk(const QString& name) { return QStringLiteral("SUCCESS:Import %1 OK").arg(name); }
QString ImportResized(const QString& name)
{
    return QStringLiteral("WARNING:Import %1 resized").arg(name);
}
QString ReplaceIconFailed() { return QStringLiteral("ERROR:Replace Icon Failed!"); }
QString ReplaceSucceed() { return QStringLiteral("SUCCESS:Replace succeed!"); }
QString ReplaceFailed() { return QStringLiteral("ERROR:Replace failed!"); }
QString TooSmallReplaceFailed(const QString& name)
{
    return QStringLiteral("ERROR:%1 too small,Replace failed!").arg(name);
}

// The one line without a level prefix is the item text followed by three spaces and OK, so
// "DI0003" gives "DI0003   OK".
QString CompiledOk(const QString& item) { return item + QStringLiteral("   OK"); }
QString ConversionFailed(const QString& item)
{
    return QStringLiteral("ERROR:%1 conversion failed").arg(item);
}
QString NoFrames(const QString& package) { return QStringLiteral("WARNING:%1 has no frames").arg(package); }
QString TooManyFrames(const QString& package)
{
    return QStringLiteral("ERROR:%1 has more than 255 frames").arg(package);
}
QString InvalidFileName(const QString& name)
{
    return QStringLiteral("ERROR:Invalid file name %1").arg(name);
}

} // namespace ResourceMessages
