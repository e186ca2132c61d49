/*
 * Turns key and character messages into accelerator commands by scanning the entries in order.
 * Find filters on the message id, and MatchesKey or MatchesCharacter compare each entry with the
 * key code and modifier states. Match and CommandMessage then turn the first hit into a command
 * message.
 */
#include "platform/window/AcceleratorTable.h"

#include <utility>

#include "platform/window/MessageIds.h"
#include "platform/window/MessageParams.h"
#include "platform/window/VirtualKey.h"

namespace platform {

AcceleratorTable::AcceleratorTable(std::vector<Accelerator> entries) : entries_(std::move(entries)) {}

std::optional<uint16_t> AcceleratorTable::Match(const Message& message, const KeyStateTable& keys) const {
    const Accelerator* entry = Find(message, keys);
    return entry != nullptr ? std::optional<uint16_t>(entry->command) : std::nullopt;
}

const Accelerator* AcceleratorTable::Find(const Message& message, const KeyStateTable& keys) const {
    // Messages other than key-downs and characters never match, so key-ups pass through untouched.
    const bool keyDown = message.id == Msg::KeyDown || message.id == Msg::SysKeyDown;
    const bool character = message.id == Msg::Char || message.id == Msg::SysChar;
    if (!keyDown && !character) {
        return nullptr;
    }
    // The key or character code is the low 16 bits of wParam, and Alt comes from the key flags
    // packed in lParam.
    const auto code = static_cast<uint16_t>(message.wParam);
    const bool altDown = ReadKeyLParam(message.lParam).altDown;
    for (const Accelerator& entry : entries_) {
        const bool virtKey = (entry.flags & AccelFlag::VirtKey) != 0;
        // Virtual-key entries match only key-downs and character entries only characters, so one
        // key press cannot fire both kinds.
        if (keyDown && virtKey && MatchesKey(entry, code, keys)) {
            return &entry;
        }
        if (character && !virtKey && MatchesCharacter(entry, code, altDown)) {
            return &entry;
        }
    }
    return nullptr;
}

Message AcceleratorTable::CommandMessage(WindowId window, uint16_t command, uint32_t time) {
    // The high word 1 marks the command as coming from an accelerator.
    return Message{window, Msg::Command, MakeWParam(command, 1), 0, time};
}

bool AcceleratorTable::MatchesKey(const Accelerator& entry, uint16_t key, const KeyStateTable& keys) {
    // Every modifier must match exactly: a Ctrl+S entry does not match Ctrl+Shift+S.
    return entry.key == key && keys.IsDown(Vk::Shift) == ((entry.flags & AccelFlag::Shift) != 0) &&
           keys.IsDown(Vk::Control) == ((entry.flags & AccelFlag::Control) != 0) &&
           keys.IsDown(Vk::Menu) == ((entry.flags & AccelFlag::Alt) != 0);
}

bool AcceleratorTable::MatchesCharacter(const Accelerator& entry, uint16_t code, bool altDown) {
    return entry.key == code && altDown == ((entry.flags & AccelFlag::Alt) != 0);
}

}  // namespace platform
