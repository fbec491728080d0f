/*
 * Maps element kind codes to picture names, and names to icons through EditorIcon. ElementIcon
 * goes through ElementPictureName, so a code with no case in the switch gets a null icon and
 * EditorIcon is never asked for an empty name.
 */
#include "editor/ui/ElementPictures.h"

#include "common/ui/EditorPictures.h"
#include "editor/ElementKind.h"

QString ElementPictureName(int kind)
{
    using namespace ElementKind;
    const char* name = nullptr;
    // Each case only picks a literal; the one conversion to QString happens after the switch.
    switch (kind) {
    case kTouchKey: name = "tool-touch-key"; break;
    case kStringVariable: name = "tool-string-variable"; break;
    case kStaticString: name = "tool-static-string"; break;
    case kNumberVariable: name = "tool-number-variable"; break;
    case kRealTimeClock: name = "tool-real-time-clock"; break;
    case kAnimation: name = "tool-animation"; break;
    case kStaticIcon: name = "tool-static-icon"; break;
    case kBitmap: name = "tool-bitmap"; break;
    case kGraph: name = "tool-graph"; break;
    case kDrawPad: name = "tool-draw-pad"; break;
    case kProgressBar: name = "tool-progress-bar"; break;
    case kIndexedIcon: name = "tool-indexed-icon"; break;
    case kDecimalIcon: name = "tool-decimal-icon"; break;
    case kVirtualKey: name = "tool-virtual-key"; break;
    case kTimer: name = "tool-timer"; break;
    case kBitIcon: name = "tool-bit-icon"; break;
    case kQrCode: name = "tool-qr-code"; break;
    case kTachometer: name = "tool-tachometer"; break;
    default: return {};
    }
    // The names are plain ASCII literals, so Latin-1 conversion keeps them unchanged.
    return QString::fromLatin1(name);
}

QIcon ElementIcon(int kind)
{
    const QString name = ElementPictureName(kind);
    return name.isEmpty() ? QIcon() : EditorIcon(name);
}
