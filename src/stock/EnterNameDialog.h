#pragma once

#include <string>
#include <vector>

#include "foundation/Api.h"
#include "stock/StockDialog.h"

class ConfigFileEnterNameDialog;

/// Asks for the name of a new player and, in its second form, for a location. It refuses to be confirmed while either
/// is empty or the name is taken, and says why for two seconds. The listener reads the texts when the item `kConfirm`
/// is reported.
///
/// The application's `ImeHandler`, if there is one, composes into the input that has the focus.
class KORVANE_API EnterNameDialog : public Kv::StockDialog {
public:
    /// The values of `GetType`.
    static constexpr int kNameOnly = 0;
    static constexpr int kNameAndLocation = 2;
    /// The item id of both inputs.
    static constexpr int kInputId = 6;

    EnterNameDialog(ConfigFileEnterNameDialog* layout, Cast* cast, int id, const std::u16string& name,
                    std::vector<std::u16string> namesInUse, DialogListener* listener);
    /// With a location input, which starts empty whatever `location` holds.
    EnterNameDialog(ConfigFileEnterNameDialog* layout, Cast* cast, int id, const std::u16string& name,
                    std::vector<std::u16string> namesInUse, const std::u16string& location, DialogListener* listener);

    /// Adds the labels and the inputs. The constructors call it.
    virtual void SetupDialog(ConfigFileEnterNameDialog* layout, std::u16string name);

    /// The name and the location, without the blanks around them.
    virtual std::u16string GetTextInputString();
    virtual void SetTextInputString(std::u16string name);
    virtual std::u16string GetLocationInputString();
    /// Puts back the name that the dialog was made with.
    virtual void ResetName();
    /// Applies to the name alone.
    virtual void SetUppercaseOnly(bool on);

    /// Changes what is checked, and adds or removes no input.
    virtual void SetType(int newType) { type = newType; }
    virtual int GetType() { return type; }

    bool ValidateCloseDialog(int itemId) override;
    void DoState(int state) override;
    bool KeyDown(SDLKey key, SDLMod mod, uint16_t ch, bool alphaNumeric) override;
    bool MouseDown(int x, int y, int button) override;

protected:
    ConfigFileEnterNameDialog* config = nullptr;
    // A label is null when its font is missing. The location's two items exist only in the second form.
    Kv::Weak<DialogItem> nameInput;
    Kv::Weak<DialogItem> bodyLabel;
    std::u16string hintText;
    std::u16string initialName;
    std::vector<std::u16string> existingNames;
    int type;
    Kv::Weak<DialogItem> locationInput;
    Kv::Weak<DialogItem> locationLabel;
    Kv::Weak<DialogItem> infoLabel;  ///< Empty, a refusal or the hint.

private:
    EnterNameDialog(int formType, ConfigFileEnterNameDialog* layout, Cast* cast, int id, const std::u16string& name,
                    std::vector<std::u16string> namesInUse, DialogListener* listener);

    void AddLocationItems();
    std::u16string Hint() const;

    bool CheckName();
    bool EndNameEntry();
    bool EndLocationEntry();
    bool Refuse(const std::u16string& message);
    void ShowInfo(const std::u16string& text);

    void ComposeInto(DialogItem* input);
    template <typename Handle>
    bool FollowFocus(Handle handleInput);

    Kv::Weak<DialogItem> _composingInput;
};
