#pragma once
// What the scenario runner needs from the program it drives: starting and ending the app, its
// document, extra condition paths and commands, and pictures of the stage.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scenario/ScenarioValue.h"

namespace lullen::engine {

class Runtime;
class DisplayObject;

/// One running app.
class ScenarioApp {
public:
    virtual ~ScenarioApp() = default;
    virtual Runtime& runtime() = 0;
    /// The root clip that object paths start from.
    virtual DisplayObject* document() = 0;
    /// The object that the first names of a path stand for when they are not children of the document
    /// (e.g. "level" for the current scene): sets `used` to the number of names taken. Null when the
    /// names mean nothing special; null with `error` set when they do but the object is missing.
    virtual DisplayObject* resolvePrefix(const std::vector<std::string>& names, std::size_t& used, std::string& error) {
        return nullptr;
    }
    /// A target that is a part of an object rather than an object of its own (a link inside a text): the
    /// object that a press there goes to, with the stage point where the part is drawn in `at`. Null when the
    /// path names no such part; null with `error` set when it does but the part is missing.
    virtual DisplayObject* spot(const std::string& path, double& atX, double& atY, std::string& error) {
        return nullptr;
    }
    /// Reads an extension path (e.g. "host.lev"); nullopt when the prefix is not the app's, else the
    /// value, with `error` set when the path is wrong (the line then fails naming it). Nullopt with
    /// `error` naming what is missing when the value's owner does not exist (yet): `until` keeps
    /// waiting, `expect` fails with "there is no " + error.
    virtual std::optional<ScenarioValue> read(const std::string& path, std::string& error) { return std::nullopt; }
    /// A property of an object that the runtime does not know itself (e.g. a scene's own state).
    virtual std::optional<ScenarioValue> objectProperty(DisplayObject& o, const std::string& prop) {
        return std::nullopt;
    }
    /// Runs before every check and after every action, so pending work (network answers) is delivered.
    virtual void settle() {}
    /// Writes a picture of the stage; false with `error` when it cannot.
    virtual bool snapshot(const std::string& pngPath, std::string& error) = 0;
};

/// Starts apps for the runner and handles the commands it does not know itself.
class ScenarioHost {
public:
    virtual ~ScenarioHost() = default;
    /// Starts the app with these arguments on the given data folder; null with `error` on failure.
    virtual std::unique_ptr<ScenarioApp> start(const std::vector<std::string>& args, const std::string& dataDir,
                                               std::string& error) = 0;
    /// An extension command (e.g. "services ..."); false when unknown. `error` set when it failed.
    /// `baseDir` is the scenario file's folder, for relative file arguments.
    virtual bool command(const std::vector<std::string>& words, const std::string& baseDir, ScenarioApp* app,
                         std::string& error) {
        return false;
    }
    /// An extension condition that does not have the PATH OP VALUE form (e.g. `requests contains "x"`);
    /// nullopt when unknown.
    virtual std::optional<bool> condition(const std::vector<std::string>& words, ScenarioApp* app, std::string& error) {
        return std::nullopt;
    }
};

}  // namespace lullen::engine
