#pragma once
// The fields of a content table's rows, as the content reader knows them: taken from the records' Visit
// declarations (the one place the game declares its fields and their types), so a cell is typed by the
// field it lands in and never by how it looks.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "records/enum_info.h"
#include "state/content_reader.h"

namespace mossle::content_tool {

struct FieldType {
    enum class Kind { Bool, Int, Float, Text, DateTime, Enum, List, Optional, Record };
    Kind kind = Kind::Text;
    bool wide = false;                         // Int: 64 bits rather than 32
    std::vector<std::string> enumNames;        // Enum: the members' names
    std::vector<long long> enumValues;         // Enum: their numbers, in the same order
    std::shared_ptr<const FieldType> element;  // List, Optional: the inner type
    // Record: reads a value through the content reader, appending its problems.
    std::function<void(const nlohmann::json&, std::vector<ContentProblem>&)> readRecord;
};

struct Field {
    std::string name;
    FieldType type;
};

// The row fields of the list at `tablePath` ("plantInfos.plantInfos") in a record of type Root; none
// when the path names no list of records.
template <class Root>
std::optional<std::vector<Field>> FindTableFields(const std::string& tablePath);

// ---- implementation --------------------------------------------------------------------------------

namespace fields_detail {

template <class T>
FieldType TypeOf();

template <class T>
struct FieldCollector {
    std::vector<Field> fields;
    template <class F>
    void operator()(const char* key, F&) {
        fields.push_back({key, TypeOf<F>()});
    }
};

template <class T>
std::vector<Field> FieldsOf() {
    T record{};
    FieldCollector<T> collector;
    record.Visit(collector);
    return std::move(collector.fields);
}

template <class T>
FieldType TypeOf() {
    using namespace content_detail;
    using Kind = FieldType::Kind;
    FieldType type;
    if constexpr (IsOptional<T>::value) {
        type.kind = Kind::Optional;
        type.element = std::make_shared<FieldType>(TypeOf<typename T::value_type>());
    } else if constexpr (std::is_same_v<T, bool>) {
        type.kind = Kind::Bool;
    } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, int64_t>) {
        type.kind = Kind::Int;
        type.wide = std::is_same_v<T, int64_t>;
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        type.kind = Kind::Float;
    } else if constexpr (std::is_same_v<T, std::string>) {
        type.kind = Kind::Text;
    } else if constexpr (std::is_same_v<T, DateTime>) {
        type.kind = Kind::DateTime;
    } else if constexpr (std::is_enum_v<T>) {
        type.kind = Kind::Enum;
        for (auto& [member, name] : EnumInfo<T>::members) {
            type.enumNames.emplace_back(name);
            type.enumValues.push_back(static_cast<long long>(member));
        }
    } else if constexpr (IsVector<T>::value) {
        type.kind = Kind::List;
        type.element = std::make_shared<FieldType>(TypeOf<typename T::value_type>());
    } else {
        static_assert(Visitable<T>, "a content field of a kind the reader does not know");
        type.kind = Kind::Record;
        type.readRecord = [](const nlohmann::json& value, std::vector<ContentProblem>& problems) {
            T record{};
            ContentReader("", &problems).Read(value, record, "");
        };
    }
    return type;
}

// Walks down the records by key until the path is used up.
struct TableFinder {
    std::string rest;  // what is left of the path
    std::optional<std::vector<Field>> found;

    template <class F>
    void operator()(const char* key, F& field) {
        using namespace content_detail;
        std::string name = key;
        if (found || rest.compare(0, name.size(), name) != 0) return;
        if (rest.size() == name.size()) {
            if constexpr (IsVector<F>::value) {
                if constexpr (Visitable<typename F::value_type>) found = FieldsOf<typename F::value_type>();
            }
        } else if (rest[name.size()] == '.') {
            if constexpr (Visitable<F>) {
                TableFinder inner{rest.substr(name.size() + 1), std::nullopt};
                field.Visit(inner);
                found = std::move(inner.found);
            }
        }
    }
};

}  // namespace fields_detail

template <class Root>
std::optional<std::vector<Field>> FindTableFields(const std::string& tablePath) {
    Root root{};
    fields_detail::TableFinder finder{tablePath, std::nullopt};
    root.Visit(finder);
    return std::move(finder.found);
}

}  // namespace mossle::content_tool
