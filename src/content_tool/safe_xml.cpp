/*
 * Parses the XML entries of a spreadsheet and looks nodes up by local name. ParseSpreadsheetXml
 * fills the caller's document and then walks the tree to refuse a DOCTYPE or too deep nesting.
 * Code that recurses over such a document can therefore count on a bounded depth.
 */
#include "content_tool/safe_xml.h"

#include "content_tool/spreadsheet_files.h"

namespace mossle::content_tool {

// The view points into `name`, so it lasts no longer than the document that owns it.
std::string_view LocalName(const char* name) {
    std::string_view view(name);
    size_t colon = view.find(':');
    return colon == std::string_view::npos ? view : view.substr(colon + 1);
}

// Gives the first match, or a null node. A null node has no children, so calls can be nested and a
// missing level simply yields null at the end.
pugi::xml_node Child(pugi::xml_node node, std::string_view localName) {
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element && LocalName(child.name()) == localName) return child;
    return {};
}

// A null attribute reads as the default its as_... call is given, so callers need no test.
pugi::xml_attribute Attribute(pugi::xml_node node, std::string_view localName) {
    for (pugi::xml_attribute attribute : node.attributes())
        if (LocalName(attribute.name()) == localName) return attribute;
    return {};
}

// On failure `document` may already hold the parsed tree, so only the result tells whether it may
// be used. load_buffer copies `text`, which may go away afterwards.
bool ParseSpreadsheetXml(const std::string& text, const std::string& entry, pugi::xml_document& document,
                         std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = entry + ": " + why;
        return false;
    };
    // The parser itself does not recurse, so the depth is measured on the parsed tree, without recursion.
    pugi::xml_parse_result result =
        document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_doctype | pugi::parse_ws_pcdata);
    if (!result) return fail(std::string("not well-formed XML (") + result.description() + ")");
    int depth = 0;
    pugi::xml_node node = document.first_child();
    while (node) {
        // Seen only because parse_doctype is set above; by default pugixml drops the declaration
        // silently.
        if (node.type() == pugi::node_doctype) return fail("holds a DOCTYPE, which no spreadsheet needs: refused");
        if (node.first_child()) {
            node = node.first_child();
            if (++depth > kMaxXmlDepth) return fail("nested deeper than " + std::to_string(kMaxXmlDepth) + " levels: refused");
            continue;
        }
        // Climbs until a node has a next sibling, giving back one level per step. In <a><b/></a>,
        // `b` is at depth 1; the climb passes `a` at 0 and reaches the document, which ends the
        // walk.
        while (node && !node.next_sibling()) {
            node = node.parent();
            --depth;
            if (node == document) return true;
        }
        if (node) node = node.next_sibling();
    }
    return true;
}

}  // namespace mossle::content_tool
