/*
 * Turns JSON text into either of two kinds of document through one template, and refuses malformed
 * or too deeply nested text with a reason. The library's parser walks the text and calls the
 * builder for each value, key and bracket; the builder hangs each value on the innermost open
 * container and stops the parse by returning false. A key waits in the builder until its value
 * arrives, so the calls must come in the parser's order.
 */
#include "platform/json_reading.h"

#include <cstdlib>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

namespace {

// Builds the document from the parser's events. An object's members are
// added at its end, the keys it has so far looked up in an index of its own:
// a document's own insertion looks through all of them, which made a file
// of many keys take minutes.
template <class Json>
class Builder {
public:
    using Parsed = nlohmann::json;

    explicit Builder(size_t mostNesting) : mostNesting_(mostNesting) {}

    Json root;
    std::string error;

    bool null() { return put(nullptr); }
    bool boolean(bool v) { return put(v); }
    bool number_integer(Parsed::number_integer_t v) { return put(v); }
    bool number_unsigned(Parsed::number_unsigned_t v) { return put(v); }
    bool number_float(Parsed::number_float_t value, const Parsed::string_t& text) {
        // A float document reads the number's own text, since going through double could round
        // twice. 1e39 fits a double but not a float, so strtof makes it infinity.
        if constexpr (std::is_same_v<typename Json::number_float_t, float>)
            return put(std::strtof(text.c_str(), nullptr));
        else
            return put(value);
    }
    bool string(Parsed::string_t& v) { return put(std::move(v)); }
    bool binary(Parsed::binary_t&) { return put(nullptr); }
    bool start_object(std::size_t) { return open(Json::object()); }
    bool key(Parsed::string_t& k) {
        key_ = std::move(k);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const Parsed::exception& e) {
        error = std::string("not JSON: ") + e.what();
        return false;
    }

private:
    struct Open {
        Json* container;
        std::unordered_map<std::string, size_t> keys;
    };

    // Only the innermost open container grows, so the pointers to the outer
    // ones stay valid.
    Json* place(Json value) {
        if (open_.empty()) {
            root = std::move(value);
            return &root;
        }
        Open& top = open_.back();
        if (top.container->is_array()) {
            top.container->push_back(std::move(value));
            return &top.container->back();
        }
        auto& members = top.container->template get_ref<typename Json::object_t&>();
        // For {"a":1,"b":2,"a":3} the index holds a at 0 and b at 1, so the third member
        // overwrites position 0 and the result is a 3, b 2. Positions stay right because members
        // are only ever appended.
        auto [known, fresh] = top.keys.try_emplace(key_, members.size());
        // begin()[] goes by position; the ordered map's own [] would look up a key.
        if (!fresh) return &(members.begin()[std::ptrdiff_t(known->second)].second = std::move(value));
        members.emplace_back(std::move(key_), std::move(value));
        return &members.back().second;
    }
    template <class V>
    bool put(V&& value) {
        place(Json(std::forward<V>(value)));
        return true;
    }
    bool open(Json container) {
        // Checked before the container is placed: with a limit of 16 the sixteenth level opens and
        // the seventeenth stops the parse.
        if (open_.size() >= mostNesting_) {
            error = "it nests deeper than " + std::to_string(mostNesting_) + " levels";
            return false;
        }
        open_.push_back({place(std::move(container)), {}});
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    size_t mostNesting_;
    std::vector<Open> open_;
    std::string key_;
};

template <class Json>
JsonReadingOf<Json> readInto(const std::string& text, size_t mostNesting) {
    Builder<Json> builder(mostNesting);
    if (!nlohmann::json::sax_parse(text, &builder)) {
        // ok() judges by the error text alone, so a failed parse must not leave it empty.
        if (builder.error.empty()) builder.error = "not JSON";
        return {Json(), std::move(builder.error)};
    }
    return {std::move(builder.root), {}};
}

}  // namespace

JsonReading readJson(const std::string& text, size_t mostNesting) { return readInto<Json>(text, mostNesting); }

JsonReadingOf<nlohmann::ordered_json> readPreciseJson(const std::string& text, size_t mostNesting) {
    return readInto<nlohmann::ordered_json>(text, mostNesting);
}

}  // namespace eng
