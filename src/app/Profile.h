#pragma once
// The editor's profile: the skin ("ApplicationLook"), kept in an ini file in the user's config
// folder.
#include <QString>

namespace Profile {

constexpr int kDefaultApplicationLook = 215;

// "profile.ini" in the user's config folder.
QString Path();
// The stored skin id; the default when none is stored or the value is no number.
int ApplicationLook();
void SetApplicationLook(int skinId);

} // namespace Profile

// How a skin id looks: 208 to 210 and 219 are "Fashion", every other id "Classic".
enum class SkinLook { Classic, Fashion };
SkinLook LookOfSkin(int skinId);
// The skin menu item that carries the radio mark for a skin id: 205 or 208, 0 for none.
int MarkedSkinItem(int skinId);
