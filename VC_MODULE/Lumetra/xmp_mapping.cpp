/*
 * Parses an XMP packet with MSXML and copies the properties it recognises into a PHOTO_INF record.
 * FillPhotoInfFromXmp loads the text, finds the first rdf:Description in document order, clears
 * the record and starts the walk there. The walk recurses through attributes first and child
 * elements second, and hands plain values to WriteXmpValue, which looks the name up in a constant
 * table giving the kind, byte offset and width of the target field. Lists are joined with spaces,
 * and text is cut to its field. COM must be initialised on the calling thread before a document is
 * created.
 */
#include "VC_MODULE/Lumetra/xmp_mapping.h"
#include <windows.h>
#include <ole2.h>
#include <msxml2.h>
#include <cstddef>
#include <cwchar>

// mingw-w64 has the interface declarations but no library with their identifiers.
extern "C" const CLSID CLSID_DOMDocument30 = {0xf5078f32, 0xc551, 0x11d3, {0x89, 0xb9, 0x00, 0x00, 0xf8, 0x1f, 0xe2, 0x21}};
extern "C" const IID IID_IXMLDOMDocument2 = {0x2933bf95, 0x7b36, 0x11d2, {0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60}};

namespace {

// Each row maps a local name to a field: its number, how the value is stored, the byte offset, and
// the width in wchar_t units including the terminator. Several rows share 施工管理値, which collects
// appended item values. The ClassificationRemarks and Remarks rows serve attributes only; as
// elements they go to JoinListItems with widths written out in Walk, which have to agree with the
// rows here.
constexpr XMP_FIELD_ENTRY XMP_FIELD_TABLE[] = {
    {L"ConstructionName", 1, XMP_ITEM_APPEND, offsetof(PHOTO_INF, 施工管理値), 256},
    {L"Contructor", 2, XMP_ITEM_APPEND, offsetof(PHOTO_INF, 施工管理値), 256},
    {L"LargeClassification", 3, XMP_TEXT, offsetof(PHOTO_INF, 写真_大分類), 255},
    {L"PhotoClassification", 4, XMP_TEXT, offsetof(PHOTO_INF, 写真区分), 255},
    {L"ConstructionType", 5, XMP_TEXT, offsetof(PHOTO_INF, 工種), 255},
    {L"MiddleClassification", 6, XMP_TEXT, offsetof(PHOTO_INF, 種別), 255},
    {L"SmallClassification", 7, XMP_TEXT, offsetof(PHOTO_INF, 細別), 255},
    {L"Title", 8, XMP_TEXT, offsetof(PHOTO_INF, 写真タイトル), 255},
    {L"ClassificationRemarks", 9, XMP_TEXT, offsetof(PHOTO_INF, 工種区分予備), 255},
    {L"ShootingSpot", 10, XMP_TEXT, offsetof(PHOTO_INF, 撮影箇所), 255},
    {L"IsRepresentative", 11, XMP_MARK, offsetof(PHOTO_INF, 代表写真), 1},
    {L"IsFrequencyOfSubmission", 12, XMP_MARK, offsetof(PHOTO_INF, 提出頻度写真), 1},
    // The walk descends into Measurements instead of storing it.
    {L"Measurements", 13, XMP_ITEM_APPEND, offsetof(PHOTO_INF, 施工管理値), 256},
    {L"ContractorRemarks", 14, XMP_TEXT, offsetof(PHOTO_INF, 請負者説明文), 256},
    {L"Name", 15, XMP_ITEM_APPEND, offsetof(PHOTO_INF, 施工管理値), 256},
    {L"Mark", 16, XMP_ITEM_APPEND, offsetof(PHOTO_INF, 施工管理値), 256},
    {L"DesignedValue", 17, XMP_ITEM_APPEND, offsetof(PHOTO_INF, 施工管理値), 256},
    {L"MeasuredValue", 18, XMP_ITEM_APPEND, offsetof(PHOTO_INF, 施工管理値), 256},
    {L"UnitName", 19, XMP_ITEM_APPEND, offsetof(PHOTO_INF, 施工管理値), 256},
    {L"Remarks", 20, XMP_TEXT, offsetof(PHOTO_INF, 施工管理値予備), 256},
};
static_assert(std::size(XMP_FIELD_TABLE) == 20);
// Proves at compile time that no row reaches past the end of the record. It does not compare rows
// with neighbouring fields, so a width too large for its field could still pass.
constexpr bool FieldsLieInTheRecord()
{
    for (const auto &e : XMP_FIELD_TABLE)
        if (e.offset + size_t(e.width) * sizeof(wchar_t) > sizeof(PHOTO_INF)) return false;
    return true;
}
static_assert(FieldsLieInTheRecord());

// Nesting deeper than this is not a blackboard packet; it would only eat the caller's stack.
constexpr int kMaxWalkDepth = 64;

// A BSTR that frees itself.
struct Bstr {
    BSTR s = nullptr;
    Bstr() = default;
    explicit Bstr(const wchar_t *text) : s(SysAllocString(text)) {}
    Bstr(const Bstr &) = delete;
    Bstr &operator=(const Bstr &) = delete;
    ~Bstr() { SysFreeString(s); }
    // Frees the old string before handing out the address, since a COM getter overwrites the
    // pointer without freeing it.
    BSTR *out() { SysFreeString(s); s = nullptr; return &s; }
    // A getter may leave the pointer null, as get_prefix does for a name without a prefix.
    // Returning an empty string lets callers compare without a null check.
    const wchar_t *c() const { return s ? s : L""; }
};

// Owns one reference and releases it on destruction. Assigning p directly takes over a reference
// the caller already holds, with no AddRef; copying is disabled because two owners would release
// the same reference twice.
template <class T> struct ComPtr {
    T *p = nullptr;
    ComPtr() = default;
    ComPtr(const ComPtr &) = delete;
    ComPtr &operator=(const ComPtr &) = delete;
    ~ComPtr() { if (p) p->Release(); }
    T **out() { if (p) p->Release(); p = nullptr; return &p; }
    T *operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

// Compares the prefix as written, not the namespace behind it, so a packet that binds the same
// namespace to another prefix is ignored.
bool IsPhotoPrefix(const wchar_t *prefix)
{
    return !wcscmp(prefix, L"photo") || !wcscmp(prefix, L"measurement") || !wcscmp(prefix, L"item");
}

// Case-sensitive, but compared by locale rules, unlike the wcscmp used for the table lookup.
bool SameName(const wchar_t *a, const wchar_t *b) { return lstrcmpW(a, b) == 0; }

// Copies `src` into a field of `width` units: at most width - 1 characters, zero-terminated.
void CopyCut(wchar_t *dst, int width, const wchar_t *src)
{
    // The condition n + 1 < width reserves the last unit for the terminator. With a width of 11,
    // ten characters are copied at most and the zero goes to index 10.
    int n = 0;
    for (; n + 1 < width && src[n]; ++n) dst[n] = src[n];
    dst[n] = 0;
}

// An empty field takes the text; otherwise old text, one space, the text, all cut to width.
void AppendCut(wchar_t *dst, int width, const wchar_t *text)
{
    // wcsnlen stops at the width, so a field without a terminator is not read past its end; n then
    // equals width and the last line puts the terminator back.
    int n = int(wcsnlen(dst, size_t(width)));
    if (n == 0) {
        CopyCut(dst, width, text);
        return;
    }
    // With "A" in the field and "B" to add, n goes from 1 to 2 for the space and to 3 for the
    // letter. Once n reaches width - 1, neither the space nor any text is added.
    if (n + 1 < width) dst[n++] = L' ';
    for (const wchar_t *t = text; n + 1 < width && *t; ++t) dst[n++] = *t;
    dst[n < width ? n : width - 1] = 0;
}

wchar_t *FieldAt(PHOTO_INF *record, size_t offset)
{
    // The offset is in bytes, so it has to be added to a byte pointer before the cast to wchar_t.
    return reinterpret_cast<wchar_t *>(reinterpret_cast<unsigned char *>(record) + offset);
}

// The returned node carries a reference that the caller must release. A node without children also
// gives null, because the call then succeeds but leaves the pointer empty.
IXMLDOMNode *FirstChild(IXMLDOMNode *node)
{
    IXMLDOMNode *child = nullptr;
    if (FAILED(node->get_firstChild(&child))) return nullptr;
    return child;
}

bool HasChildren(IXMLDOMNode *node)
{
    VARIANT_BOOL has = VARIANT_FALSE;
    // The success code alone is not enough: hasChildNodes returns S_FALSE, which SUCCEEDED
    // accepts, when there are no children.
    return SUCCEEDED(node->hasChildNodes(&has)) && has == VARIANT_TRUE;
}

void Walk(IXMLDOMNode *element, PHOTO_INF *record, int depth);

void WalkFirstChild(IXMLDOMNode *node, PHOTO_INF *record, int depth)
{
    ComPtr<IXMLDOMNode> child;
    child.p = FirstChild(node);
    if (child) Walk(child.p, record, depth + 1);
}

// Used for the entries of a MeasurementItems list. Each child is walked as an element in its own
// right, so its item values are appended in document order.
void WalkChildrenOf(IXMLDOMNode *node, PHOTO_INF *record, int depth)
{
    ComPtr<IXMLDOMNodeList> children;
    if (FAILED(node->get_childNodes(children.out())) || !children) return;
    long count = 0;
    children->get_length(&count);
    for (long i = 0; i < count; ++i) {
        ComPtr<IXMLDOMNode> child;
        if (SUCCEEDED(children->get_item(i, child.out())) && child) Walk(child.p, record, depth + 1);
    }
}

// A MeasurementItems attribute holds a document of its own. It is parsed from the attribute's
// text only: nothing it names is fetched.
void WalkSeparateDocument(const wchar_t *xml, PHOTO_INF *record, int depth)
{
    ComPtr<IXMLDOMDocument2> doc;
    // A second document is needed because loading into the current one would replace the tree
    // being walked. Text that does not parse ends this branch quietly, and the depth carries over,
    // so documents nested in attributes count towards the same limit.
    doc.p = CreateXmpDocument();
    if (!doc || !LoadXmpText(doc.p, xml)) return;
    ComPtr<IXMLDOMNode> description;
    description.p = FirstPhotoDescription(doc.p);
    if (description) Walk(description.p, record, depth + 1);
}

// Prefixes outside the known three, such as the one in rdf:parseType, are passed over. For a
// Measurements attribute the value is ignored and the element's first child is walked instead.
void WalkAttributes(IXMLDOMNode *element, PHOTO_INF *record, int depth)
{
    ComPtr<IXMLDOMNamedNodeMap> attributes;
    if (FAILED(element->get_attributes(attributes.out())) || !attributes) return;
    long count = 0;
    attributes->get_length(&count);
    for (long i = 0; i < count; ++i) {
        ComPtr<IXMLDOMNode> attribute;
        if (FAILED(attributes->get_item(i, attribute.out())) || !attribute) continue;
        Bstr prefix, name, value;
        attribute->get_prefix(prefix.out());
        if (!IsPhotoPrefix(prefix.c())) continue;
        attribute->get_baseName(name.out());
        attribute->get_text(value.out());
        if (SameName(name.c(), L"Measurements"))
            WalkFirstChild(element, record, depth);
        else if (SameName(name.c(), L"MeasurementItems"))
            WalkSeparateDocument(value.c(), record, depth);
        else
            WriteXmpValue(name.c(), value.c(), prefix.c(), record);
    }
}

// Stores what one element carries and recurses into what it contains. Depth starts at 0 and grows
// with each nested step, so levels 0 to 64 are processed and anything deeper is dropped without an
// error.
void Walk(IXMLDOMNode *element, PHOTO_INF *record, int depth)
{
    if (depth > kMaxWalkDepth) return;
    // Attributes come before children. For a text field given in both forms the element therefore
    // wins, while list entries are appended to the attribute's text.
    WalkAttributes(element, record, depth);
    if (!HasChildren(element)) return;

    ComPtr<IXMLDOMNode> first;
    first.p = FirstChild(element);
    if (first) {
        Bstr qname;
        first->get_nodeName(qname.out());
        // Only the very first child node is tested. If it is an rdf:Description, it replaces this
        // element for the rest of the walk and its siblings are not read.
        if (!wcscmp(qname.c(), L"rdf:Description")) {
            Walk(first.p, record, depth + 1);
            return;
        }
    }

    ComPtr<IXMLDOMNodeList> children;
    if (FAILED(element->get_childNodes(children.out())) || !children) return;
    long count = 0;
    children->get_length(&count);
    for (long i = 0; i < count; ++i) {
        ComPtr<IXMLDOMNode> child;
        if (FAILED(children->get_item(i, child.out())) || !child) continue;
        DOMNodeType type = NODE_INVALID;
        child->get_nodeType(&type);
        if (type != NODE_ELEMENT) continue;  // text or comments between properties carry nothing
        Bstr prefix, name;
        child->get_prefix(prefix.out());
        if (!IsPhotoPrefix(prefix.c())) continue;
        child->get_baseName(name.out());
        if (SameName(name.c(), L"Measurements")) {
            WalkFirstChild(child.p, record, depth);
        } else if (SameName(name.c(), L"MeasurementItems")) {
            ComPtr<IXMLDOMNode> list;
            // The first child is taken to be the list, whatever its name, and its children are the
            // entries.
            list.p = FirstChild(child.p);
            if (list) WalkChildrenOf(list.p, record, depth + 1);
        } else if (SameName(name.c(), L"ClassificationRemarks")) {
            JoinListItems(child.p, record->工種区分予備, 255);
        } else if (SameName(name.c(), L"Remarks")) {
            JoinListItems(child.p, record->施工管理値予備, 256);
        } else {
            Bstr text;
            child->get_text(text.out());
            WriteXmpValue(name.c(), text.c(), prefix.c(), record);
        }
    }
}

} // namespace

// Returns a pointer into the constant table, so there is nothing to free, or null for a name
// without a row.
const XMP_FIELD_ENTRY *FindXmpField(const wchar_t *localName)
{
    for (const auto &e : XMP_FIELD_TABLE)
        if (!wcscmp(e.localName, localName)) return &e;
    return nullptr;
}

// Text and marks overwrite what an earlier property stored, whereas item values are appended. An
// appending row requires the item prefix, so photo:ConstructionName is dropped while
// item:ConstructionName is added.
void WriteXmpValue(const wchar_t *localName, const wchar_t *value, const wchar_t *prefix, PHOTO_INF *record)
{
    const XMP_FIELD_ENTRY *e = FindXmpField(localName);
    if (!e) return;
    switch (e->kind) {
    case XMP_TEXT: CopyCut(FieldAt(record, e->offset), e->width, value); break;
    case XMP_MARK: *reinterpret_cast<uint16_t *>(FieldAt(record, e->offset)) = !wcscmp(value, L"True") ? 1 : 0; break;
    case XMP_ITEM_APPEND:
        if (!wcscmp(prefix, L"item")) AppendCut(FieldAt(record, e->offset), e->width, value);
        break;
    }
}

// Expects a list element inside the given one and appends the text of each list child. Plain text
// directly inside the element stores nothing: its first child is then a text node, which has no
// children.
void JoinListItems(IXMLDOMNode *element, wchar_t *destination, int width)
{
    Bstr text;
    element->get_text(text.out());
    if (!text.c()[0] || !HasChildren(element)) return;
    ComPtr<IXMLDOMNode> list;
    list.p = FirstChild(element);
    if (!list || !HasChildren(list.p)) return;
    ComPtr<IXMLDOMNodeList> items;
    if (FAILED(list->get_childNodes(items.out())) || !items) return;
    long count = 0;
    items->get_length(&count);
    for (long i = 0; i < count; ++i) {
        ComPtr<IXMLDOMNode> item;
        if (FAILED(items->get_item(i, item.out())) || !item) continue;
        Bstr itemText;
        item->get_text(itemText.out());
        AppendCut(destination, width, itemText.c());
    }
}

void WalkPhotoDescription(IXMLDOMNode *element, PHOTO_INF *record)
{
    Walk(element, record, 0);
}

// Returns a document the caller must release, or null if the object cannot be created or lacks the
// interface.
IXMLDOMDocument2 *CreateXmpDocument()
{
    IUnknown *unknown = nullptr;
    if (FAILED(CoCreateInstance(CLSID_DOMDocument30, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void **>(&unknown))))
        return nullptr;
    OleRun(unknown);
    IXMLDOMDocument2 *doc = nullptr;
    HRESULT hr = unknown->QueryInterface(IID_IXMLDOMDocument2, reinterpret_cast<void **>(&doc));
    unknown->Release();
    if (FAILED(hr) || !doc) return nullptr;
    // These settings must be made before any text is loaded. The parser then asks for well-formed
    // text but does not validate it, and external entities and DTDs are not resolved.
    doc->put_async(VARIANT_FALSE);
    doc->put_validateOnParse(VARIANT_FALSE);
    doc->put_resolveExternals(VARIANT_FALSE);
    return doc;
}

bool LoadXmpText(IXMLDOMDocument2 *doc, const wchar_t *xml)
{
    Bstr text(xml);
    if (!text.s) return false;
    VARIANT_BOOL ok = VARIANT_FALSE;
    // loadXML reports malformed text with S_FALSE, which SUCCEEDED would accept, so the result is
    // compared with S_OK.
    return doc->loadXML(text.s, &ok) == S_OK && ok == VARIANT_TRUE;
}

// Elements are matched on their qualified name as written, whatever namespace the prefix is
// bound to, so the tree is searched in document order rather than queried.
IXMLDOMNode *FirstPhotoDescription(IXMLDOMDocument2 *doc)
{
    IXMLDOMNode *node = nullptr;
    if (FAILED(doc->get_firstChild(&node))) return nullptr;
    while (node) {
        DOMNodeType type = NODE_INVALID;
        node->get_nodeType(&type);
        if (type == NODE_ELEMENT) {
            Bstr name;
            node->get_nodeName(name.out());
            // The loop's own reference to the node passes to the caller here, which is why this
            // path does not release it.
            if (!wcscmp(name.c(), L"rdf:Description")) return node;
        }
        // Next in document order: first child, else next sibling of this node or of an ancestor.
        IXMLDOMNode *next = nullptr;
        if (FAILED(node->get_firstChild(&next)) || !next) {
            next = nullptr;
            IXMLDOMNode *up = node;
            // The climb releases each node it leaves. The extra reference keeps the starting node
            // alive for the separate release at the end of the outer loop.
            up->AddRef();
            while (up) {
                IXMLDOMNode *sibling = nullptr;
                if (SUCCEEDED(up->get_nextSibling(&sibling)) && sibling) {
                    next = sibling;
                    break;
                }
                IXMLDOMNode *parent = nullptr;
                if (FAILED(up->get_parentNode(&parent))) parent = nullptr;
                up->Release();
                up = parent;
            }
            // Only a climb that stopped at a sibling still holds a reference here. Past the
            // document node there is no parent, so up and next are both null and the search ends.
            if (up) up->Release();
        }
        node->Release();
        node = next;
    }
    return nullptr;
}

// The record is written only after the text has parsed and a description was found, so either
// failure leaves it unchanged. On success it is cleared completely, including fields the caller
// had set.
XMP_FILL_RESULT FillPhotoInfFromXmp(IXMLDOMDocument2 *doc, const wchar_t *xml, const wchar_t *date, PHOTO_INF *record)
{
    if (!LoadXmpText(doc, xml)) return XMP_FILL_PARSE_FAILED;
    ComPtr<IXMLDOMNode> description;
    description.p = FirstPhotoDescription(doc);
    if (!description) return XMP_FILL_NO_DESCRIPTION;
    *record = PHOTO_INF{};
    // At most ten characters of the date are kept, and a null date gives an empty field. No table
    // row points at this field, so the walk does not overwrite it.
    CopyCut(record->撮影年月日, 11, date ? date : L"");
    record->代表写真 = 0;
    record->提出頻度写真 = 0;
    WalkPhotoDescription(description.p, record);
    return XMP_FILL_DONE;
}
