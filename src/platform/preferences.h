#pragma once
// Stored preferences: key to float, kept in a file of the data folder.

#include <map>
#include <string>

namespace eng {

class DataFolder;

class Preferences {
public:
    // Loads "preferences.json" from the folder (missing or unreadable: empty).
    explicit Preferences(const DataFolder* folder);
    float getFloat(const std::string& key, float fallback = 0) const;
    bool hasKey(const std::string& key) const;
    void setFloat(const std::string& key, float value);  // written at once

private:
    void save() const;
    const DataFolder* folder_;
    std::map<std::string, float> values_;
};

}  // namespace eng
