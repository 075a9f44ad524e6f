#pragma once

class CastMemberDialogResizable;
class ConfigFile;

namespace Kv {

/// Lays `dialog` out from the section "dialog" of `layout`, and shows it over the dialog that is up, at the position
/// of its background control. False when it has none, or when its cast refuses it.
bool OpenOnTop(CastMemberDialogResizable& dialog, ConfigFile* layout);
/// The same for a dialog that is laid out already.
bool ShowOnTop(CastMemberDialogResizable& dialog);

}  // namespace Kv
