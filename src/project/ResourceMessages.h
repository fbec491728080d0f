#pragma once
// The output-pane lines of the picture and animation tables, in one place.
#include <QString>

namespace ResourceMessages {

QString TooSmall(const QString& name);              // "ERROR:%s too small"
QString ImportOk(const QString& name);              // "SUCCESS:Import %s OK"
QString ImportResized(const QString& name);         // "WARNING:Import %s resized"
QString ReplaceIconFailed();                        // "ERROR:Replace Icon Failed!"
QString ReplaceSucceed();                           // "SUCCESS:Replace succeed!"
QString ReplaceFailed();                            // "ERROR:Replace failed!"
QString TooSmallReplaceFailed(const QString& name); // "ERROR:%s too small,Replace failed!"

// Build lines: a converted item, an item that produced no file, and the refusals.
QString CompiledOk(const QString& item);            // item + "   OK"
QString ConversionFailed(const QString& item);      // "ERROR:%s conversion failed"
QString NoFrames(const QString& package);           // "WARNING:%s has no frames"
QString TooManyFrames(const QString& package);      // "ERROR:%s has more than 255 frames"
QString InvalidFileName(const QString& name);       // "ERROR:Invalid file name %s"

} // namespace ResourceMessages
