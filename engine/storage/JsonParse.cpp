#include "engine/storage/JsonParse.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace maros {

namespace {

// Events of the library's parser (its SAX interface), turned into a tree by appending each
// value to the container on top of a stack. The parser itself keeps no recursion, so neither
// the parse nor a refused nesting ever uses more stack than a flat file.
template <class Json>
class TreeBuilder {
  public:
    using number_integer_t = typename Json::number_integer_t;
    using number_unsigned_t = typename Json::number_unsigned_t;
    using number_float_t = typename Json::number_float_t;
    using string_t = typename Json::string_t;
    using binary_t = typename Json::binary_t;

    TreeBuilder(Json& root, int depthLimit) : root_(root), depthLimit_(depthLimit) {}

    bool null() { return put(Json(nullptr)) != nullptr; }
    bool boolean(bool value) { return put(Json(value)) != nullptr; }
    bool number_integer(number_integer_t value) { return put(Json(value)) != nullptr; }
    bool number_unsigned(number_unsigned_t value) { return put(Json(value)) != nullptr; }
    bool number_float(number_float_t value, const string_t&) { return put(Json(value)) != nullptr; }
    bool string(string_t& value) { return put(Json(std::move(value))) != nullptr; }
    bool binary(binary_t& value) { return put(Json::binary(std::move(value))) != nullptr; }

    bool start_object(std::size_t) { return open(Json::object()); }
    bool key(string_t& name) {
        key_ = std::move(name);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_array() { return close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& error) {
        error_ = error.what();
        return false;
    }

    const std::string& error() const { return error_; }

  private:
    // Objects of ordered_json are vectors of pairs; the library's insert searches the vector
    // for the key. Past a few keys an index of the open object's keys answers that instead.
    static constexpr bool ordered = requires { typename Json::object_t::Container; };
    static constexpr std::size_t indexFrom = 16;

    struct Open {
        Json* value = nullptr;
        std::unordered_map<string_t, std::size_t> index;  // ordered objects past indexFrom keys
    };

    bool open(Json&& container) {
        if (static_cast<int>(stack_.size()) >= depthLimit_) {
            error_ = concat("arrays and objects nested deeper than ", depthLimit_, " levels");
            return false;
        }
        Json* made = put(std::move(container));
        if (made == nullptr) {
            return false;
        }
        stack_.push_back(Open{made, {}});
        return true;
    }

    bool close() {
        stack_.pop_back();
        return true;
    }

    // Places a finished value (or a new, still empty container) where the parse stands, and
    // gives back where it now lives. Stack entries stay valid: a container only grows while it
    // is on top, and so never while one of its children is open.
    Json* put(Json&& value) {
        if (stack_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Open& top = stack_.back();
        if (top.value->is_array()) {
            auto& array = *top.value->template get_ptr<typename Json::array_t*>();
            array.push_back(std::move(value));
            return &array.back();
        }
        auto& object = *top.value->template get_ptr<typename Json::object_t*>();
        if constexpr (ordered) {
            using Container = typename Json::object_t::Container;
            Container& pairs = object;
            if (pairs.size() < indexFrom) {
                for (auto& pair : pairs) {
                    if (pair.first == key_) {
                        pair.second = std::move(value);
                        return &pair.second;
                    }
                }
            } else {
                if (top.index.empty()) {
                    top.index.reserve(pairs.size() * 2);
                    for (std::size_t i = 0; i < pairs.size(); ++i) {
                        top.index.emplace(pairs[i].first, i);
                    }
                }
                auto [it, added] = top.index.emplace(key_, pairs.size());
                if (!added) {
                    pairs[it->second].second = std::move(value);
                    return &pairs[it->second].second;
                }
            }
            pairs.emplace_back(std::move(key_), std::move(value));
            return &pairs.back().second;
        } else {
            Json& slot = object[std::move(key_)];
            slot = std::move(value);
            return &slot;
        }
    }

    Json& root_;
    int depthLimit_;
    std::vector<Open> stack_;
    string_t key_;
    std::string error_;
};

// The same events, checked for depth only.
class DepthChecker {
  public:
    explicit DepthChecker(int depthLimit) : depthLimit_(depthLimit) {}

    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(nlohmann::json::number_integer_t) { return true; }
    bool number_unsigned(nlohmann::json::number_unsigned_t) { return true; }
    bool number_float(nlohmann::json::number_float_t, const std::string&) { return true; }
    bool string(std::string&) { return true; }
    bool binary(nlohmann::json::binary_t&) { return true; }
    bool start_object(std::size_t) { return ++depth_ <= depthLimit_; }
    bool key(std::string&) { return true; }
    bool end_object() { return --depth_ >= 0; }
    bool start_array(std::size_t) { return ++depth_ <= depthLimit_; }
    bool end_array() { return --depth_ >= 0; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) {
        return false;
    }

  private:
    int depthLimit_;
    int depth_ = 0;
};

template <class Json>
Result<Json> parseWith(std::string_view text, std::string_view source, int depthLimit) {
    Json root;
    TreeBuilder<Json> builder(root, depthLimit);
    bool ok = false;
    try {
        ok = Json::sax_parse(text.data(), text.data() + text.size(), &builder);
    } catch (const std::exception& error) {  // out of memory, or a fault the parser throws
        return Result<Json>::failure(concat(source, ": not read: ", error.what()));
    }
    if (!ok) {
        return Result<Json>::failure(
            concat(source, ": not JSON: ", builder.error().empty() ? "no value" : builder.error()));
    }
    return root;
}

}  // namespace

Result<nlohmann::ordered_json> parseOrderedJson(std::string_view text, std::string_view source,
                                                int depthLimit) {
    return parseWith<nlohmann::ordered_json>(text, source, depthLimit);
}

Result<nlohmann::json> parseSortedJson(std::string_view text, std::string_view source,
                                       int depthLimit) {
    return parseWith<nlohmann::json>(text, source, depthLimit);
}

bool isAcceptableJson(std::string_view text, int depthLimit) {
    DepthChecker checker(depthLimit);
    try {
        return nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &checker);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace maros
