// The objects a popup script can address and the properties each of them declares.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "game/privacy/ConsentValue.h"

namespace lullen::game {

/// Every kind of object that a script path can reach.
enum class ScriptObjectKind {
    Controller,   ///< the popup controller itself (the preamble's target)
    MainButton,   ///< the privacy or consent button of the controller
    Container,    ///< the popup container, "this"
    Ctrl,         ///< "ctrl": an element that only carries commands
    Picture,      ///< "pic": a built-in bitmap
    Vector,       ///< "vec": a built-in vector shape
    Text,         ///< "txt": a text with at most one pressable link
    Button,       ///< "btn": a picture button with a caption
    TextArea,     ///< the text area inside a text element
    AgeKeypad,    ///< "agebtns9": the age keypad
    AgeBoard,     ///< "agebtns20": the age board
    Scroll,       ///< "scroll": the birth-year scroller
    ParentsTask,  ///< "prtask": the parental arithmetic task
    GrownUpGate,  ///< "pgate": the grown-ups' keypad check
};

/// How a declared property is reached.
enum class PropertyAccess { Read, Write, ReadWrite, Object };

/// One declared property: a typed value, or a sub-object of the given kind.
struct PropertyDecl {
    std::string_view name;
    PropertyAccess access;
    ValueType type = ValueType::Text;                      ///< for values
    ScriptObjectKind child = ScriptObjectKind::Container;  ///< for sub-objects
};

/// The properties that objects of `kind` declare; nothing outside this list is reachable.
std::span<const PropertyDecl> propertiesOf(ScriptObjectKind kind);

/// The declaration of `name` on `kind`, or none.
const PropertyDecl* findProperty(ScriptObjectKind kind, std::string_view name);

/// Whether objects of `kind` are clips whose frames "frameS"/"frameP" address.
bool isClipKind(ScriptObjectKind kind);

/// Whether elements of `kind` carry a per-frame command list (`onEf`).
bool isPerFrameKind(ScriptObjectKind kind);

/// Display name of a kind, as the text form of a sub-object read by a script.
std::string_view kindName(ScriptObjectKind kind);

/// The element kind that an element name's prefix (text before its first underscore) names; none for
/// prefixes that name no kind.
std::optional<ScriptObjectKind> elementKindForName(std::string_view elementName);

}  // namespace lullen::game
