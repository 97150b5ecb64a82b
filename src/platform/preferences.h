#pragma once
// Stored preferences: key to float, kept in a file of the data folder.

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace eng {

class DataFolder;
class FileHold;

class Preferences {
public:
    // Loads "preferences.json" from the folder (missing or unreadable:
    // empty; an unreadable one is moved aside) and holds it for this game. Another game running on the same
    // folder holds it already: then the values are read but never written,
    // so neither game writes its own play time over the other's.
    explicit Preferences(const DataFolder* folder);
    // The values of a preferences file's text; nothing when it is not an
    // object. A value that is no number is left out and logged.
    static std::optional<std::map<std::string, float>> readStoredText(const std::string& text);
    // The file's name in the data folder.
    static constexpr const char* kFileName = "preferences.json";
    float getFloat(const std::string& key, float fallback = 0) const;
    bool hasKey(const std::string& key) const;
    void setFloat(const std::string& key, float value);  // written at once, when stored
    // False while another game holds the file: changes last only this run.
    // A hold that cannot be had for any other reason (a read-only folder)
    // is no other game: the values are written, and a failed write logged.
    bool stored() const { return !folder_ || !heldByAnother_; }

    // The name an unreadable file was kept under; empty when none was.
    const std::string& keptAs() const { return keptAs_; }

private:
    void save() const;
    void keepUnreadableFile();
    std::string keptAs_;
    const DataFolder* folder_;
    bool heldByAnother_ = false;
    std::shared_ptr<FileHold> hold_;
    std::map<std::string, float> values_;
};

}  // namespace eng
