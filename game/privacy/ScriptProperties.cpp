/*
 * Holds, as compile-time tables, the properties that popup scripts may address on each kind of
 * object, with their access, value type or sub-object kind. propertiesOf picks the table for a
 * kind, and findProperty searches it by name. isPerFrameKind asks findProperty in turn, so its
 * answer follows the tables, whereas isClipKind and kindName work from the kind alone.
 * elementKindForName goes the other way, from an element's name to the kind whose table then
 * applies. Nothing here changes at run time, so the functions share no mutable state and need no
 * call order.
 */
#include "game/privacy/ScriptProperties.h"

#include <algorithm>
#include <array>

namespace lullen::game {

namespace {

using A = PropertyAccess;
using T = ValueType;
using K = ScriptObjectKind;

// The trailing Container only fills the child field, which has no meaning for a value; the access
// tells the two sorts of entry apart.
constexpr PropertyDecl value(std::string_view n, A a, T t) { return {n, a, t, K::Container}; }
// Here the type is the filler: a sub-object is marked by Object access, and its kind selects the
// table for the next step of a path.
constexpr PropertyDecl object(std::string_view n, K k) { return {n, A::Object, T::Text, k}; }

// Position, scale, opacity, visibility and size: the display properties every clip answers to.
#define LULLEN_DISPLAY_PROPS                                                                \
    value("x", A::ReadWrite, T::Number), value("y", A::ReadWrite, T::Number),               \
        value("scaleX", A::ReadWrite, T::Number), value("scaleY", A::ReadWrite, T::Number), \
        value("alpha", A::ReadWrite, T::Number), value("visible", A::ReadWrite, T::Boolean)
// These groups are macros because their entries are spliced into the array initialisers below,
// where the array size is deduced from the number of entries.
#define LULLEN_SIZE_PROPS value("width", A::ReadWrite, T::Number), value("height", A::ReadWrite, T::Number)
// What every script element carries besides the display properties.
#define LULLEN_ELEMENT_PROPS                                                         \
    value("clicked", A::ReadWrite, T::Boolean), value("onStart", A::Write, T::Text), \
        value("onPress", A::Write, T::Text), value("onEf", A::ReadWrite, T::Text)

// Leaves out the element group, so the controller has no "onEf" and isPerFrameKind is false for
// it.
constexpr std::array kController{
    LULLEN_DISPLAY_PROPS,
    LULLEN_SIZE_PROPS,
    object("btnMainConsent", K::MainButton),
    object("btnMainPrivacy", K::MainButton),
    object("curPopUp", K::Container),
    value("aspectStageWH", A::ReadWrite, T::Number),
};
constexpr std::array kMainButton{LULLEN_DISPLAY_PROPS, LULLEN_SIZE_PROPS};
constexpr std::array kContainer{LULLEN_DISPLAY_PROPS, LULLEN_SIZE_PROPS};
constexpr std::array kCtrl{LULLEN_DISPLAY_PROPS, LULLEN_SIZE_PROPS, LULLEN_ELEMENT_PROPS};
constexpr std::array kPicture{
    LULLEN_DISPLAY_PROPS,
    LULLEN_SIZE_PROPS,
    LULLEN_ELEMENT_PROPS,
    value("defPic", A::Write, T::Text),
    value("color", A::Write, T::Text),
    value("scale", A::Write, T::Number),
};
// "text" can only be written here; a script reads the shown text through the sub-object "tf",
// whose table declares it readable. "textColor" is an Integer while "color" is Text, so the two
// take differently converted values.
constexpr std::array kText{
    LULLEN_DISPLAY_PROPS,
    LULLEN_SIZE_PROPS,
    LULLEN_ELEMENT_PROPS,
    object("tf", K::TextArea),
    object("btn", K::Button),
    value("textSize", A::ReadWrite, T::Integer),
    value("font", A::ReadWrite, T::Text),
    value("align", A::ReadWrite, T::Text),
    value("color", A::ReadWrite, T::Text),
    value("textColor", A::ReadWrite, T::Integer),
    value("text", A::Write, T::Text),
};
// Caption settings made directly on the button are write-only, but the same names can be read one
// step down: "textSize" is Write here and ReadWrite on "txt". "textColor" also changes type, from
// Text here to Integer on "txt".
constexpr std::array kButton{
    LULLEN_DISPLAY_PROPS,
    LULLEN_SIZE_PROPS,
    LULLEN_ELEMENT_PROPS,
    object("bg", K::Picture),
    object("txt", K::Text),
    value("adt", A::ReadWrite, T::Integer),
    value("text", A::Write, T::Text),
    value("textSize", A::Write, T::Integer),
    value("textColor", A::Write, T::Text),
    value("color", A::Write, T::Text),
};
// The age keypad and board share their readable age.
constexpr std::array kAgeInput{
    LULLEN_DISPLAY_PROPS,
    LULLEN_SIZE_PROPS,
    LULLEN_ELEMENT_PROPS,
    value("correctValue", A::Read, T::Integer),
    value("userAge", A::Read, T::Integer),
    value("yearUser", A::Read, T::Integer),
    value("ageAdult", A::Write, T::Integer),
};
// Unlike the keypad and board, the scroller declares no "correctValue"; it offers "yearMoved"
// instead.
constexpr std::array kScroll{
    LULLEN_DISPLAY_PROPS,
    LULLEN_SIZE_PROPS,
    LULLEN_ELEMENT_PROPS,
    value("userAge", A::Read, T::Integer),
    value("yearUser", A::Read, T::Integer),
    value("yearMoved", A::Read, T::Boolean),
    value("ageAdult", A::Write, T::Integer),
};
constexpr std::array kParentsTask{
    LULLEN_DISPLAY_PROPS,
    LULLEN_SIZE_PROPS,
    LULLEN_ELEMENT_PROPS,
    value("state", A::Read, T::Integer),
    value("result", A::Read, T::Integer),
    value("errorK", A::Read, T::Integer),
    value("errorMax", A::ReadWrite, T::Integer),
    value("version", A::Write, T::Integer),
    value("wrongText", A::Write, T::Text),
};
// "onPass" and "onClose" are command lists kept as text, and "state" is read-only, so a script can
// ask for the outcome but not set it.
constexpr std::array kGrownUpGate{
    LULLEN_DISPLAY_PROPS,
    LULLEN_SIZE_PROPS,
    LULLEN_ELEMENT_PROPS,
    value("state", A::Read, T::Integer),
    value("onPass", A::Write, T::Text),
    value("onClose", A::Write, T::Text),
};
constexpr std::array kTextArea{
    LULLEN_DISPLAY_PROPS,
    LULLEN_SIZE_PROPS,
    value("text", A::ReadWrite, T::Text),
    value("textColor", A::ReadWrite, T::Integer),
};

#undef LULLEN_DISPLAY_PROPS
#undef LULLEN_SIZE_PROPS
#undef LULLEN_ELEMENT_PROPS

}  // namespace

// The spans view arrays with static storage, so they stay valid for the whole run. A new kind
// needs a case here, or it ends up with no properties at all.
std::span<const PropertyDecl> propertiesOf(ScriptObjectKind kind) {
    switch (kind) {
        case K::Controller:
            return kController;
        case K::MainButton:
            return kMainButton;
        case K::Container:
            return kContainer;
        case K::Ctrl:
            return kCtrl;
        case K::Picture:
        case K::Vector:
            return kPicture;
        case K::Text:
            return kText;
        case K::Button:
            return kButton;
        case K::TextArea:
            return kTextArea;
        case K::AgeKeypad:
        case K::AgeBoard:
            return kAgeInput;
        case K::Scroll:
            return kScroll;
        case K::ParentsTask:
            return kParentsTask;
        case K::GrownUpGate:
            return kGrownUpGate;
    }
    // Reached only by a value without a case; the empty span makes findProperty return null for
    // any name.
    return {};
}

const PropertyDecl* findProperty(ScriptObjectKind kind, std::string_view name) {
    const auto props = propertiesOf(kind);
    const auto it = std::find_if(props.begin(), props.end(), [&](const PropertyDecl& p) { return p.name == name; });
    // The pointer leads into the static table rather than into the local span, so callers may keep
    // it.
    return it == props.end() ? nullptr : &*it;
}

// Works by exclusion, so a newly added kind counts as a clip unless it is named here. The
// controller is left out even though it declares display properties.
bool isClipKind(ScriptObjectKind kind) { return kind != K::Controller && kind != K::TextArea; }

// "onEf" comes in with the element group, so a kind whose table includes that group qualifies
// without being listed here.
bool isPerFrameKind(ScriptObjectKind kind) { return findProperty(kind, "onEf") != nullptr; }

std::string_view kindName(ScriptObjectKind kind) {
    switch (kind) {
        case K::Controller:
            return "CtrlEU";
        case K::MainButton:
            return "MovieClip";
        case K::Container:
            return "OrbPopup";
        case K::Ctrl:
            return "OrbEf";
        case K::Picture:
            return "OrbPicture";
        case K::Vector:
            return "OrbVector";
        case K::Text:
            return "OrbText";
        case K::Button:
            return "OrbButton";
        case K::TextArea:
            return "TextField";
        case K::AgeKeypad:
            return "OrbAge9Btn";
        case K::AgeBoard:
            return "OrbAge20Btn";
        case K::Scroll:
            return "OrbScroll";
        case K::ParentsTask:
            return "OrbParentsTask";
        case K::GrownUpGate:
            return "OrbGrownUpGate";
    }
    return "Object";
}

// Matching is exact and case-sensitive. Controller, MainButton, Container and TextArea have no
// prefix, so an element name can't ask for them.
std::optional<ScriptObjectKind> elementKindForName(std::string_view elementName) {
    // Without an underscore, find gives npos and the whole name is the prefix: "btn_ok_2" and
    // "btn" both give Button, while "btnOk" gives none. An empty name or a leading underscore
    // leaves an empty prefix, which matches nothing.
    const std::string_view prefix = elementName.substr(0, elementName.find('_'));
    if (prefix == "ctrl") return K::Ctrl;
    if (prefix == "pic") return K::Picture;
    if (prefix == "vec") return K::Vector;
    if (prefix == "txt") return K::Text;
    if (prefix == "btn") return K::Button;
    if (prefix == "agebtns9") return K::AgeKeypad;
    if (prefix == "agebtns20") return K::AgeBoard;
    if (prefix == "scroll") return K::Scroll;
    if (prefix == "prtask") return K::ParentsTask;
    if (prefix == "pgate") return K::GrownUpGate;
    return std::nullopt;
}

}  // namespace lullen::game
