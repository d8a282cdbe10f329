/*
 * Turns the bytes of a list document into ordered items and back again. Parsing picks the
 * encoding, drops the XML declaration and walks the tokens by depth; writing builds the same shape
 * and encodes it as GBK. Between the two, callers read and change the items in place.
 */
#include "services/localservice/ListDocument.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Gbk.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace orvia::service {

QString ListItem::value(const QString& attribute) const
{
    for (const auto& a : attributes)
        if (a.first == attribute) return a.second;
    // A missing attribute and an empty one look alike here; has() tells them apart.
    return {};
}

bool ListItem::has(const QString& attribute) const
{
    for (const auto& a : attributes)
        if (a.first == attribute) return true;
    return false;
}

void ListItem::set(const QString& attribute, const QString& value)
{
    for (auto& a : attributes)
        if (a.first == attribute) {
            a.second = value;
            return;
        }
    attributes.append({attribute, value});
}

namespace {

// The text of the document's bytes: GBK when it declares a Chinese code page, else UTF-8.
QString decode(const QByteArray& bytes)
{
    static const QRegularExpression declared(QStringLiteral("^<\\?xml[^>]*encoding=[\"'](GB2312|GBK|GB18030)[\"']"),
                                             QRegularExpression::CaseInsensitiveOption);
    // Latin-1 maps every byte to a character, so the ASCII declaration can be matched before the
    // real encoding is known.
    const QString head = QString::fromLatin1(bytes.left(200));
    if (declared.match(head.trimmed()).hasMatch()) return fromGbk(bytes, GbkInvalid::Throw);
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return text;
}

} // namespace

ListDocument ListDocument::parse(const QByteArray& bytes, const QString& listName)
{
    ListDocument doc(listName);
    if (bytes.trimmed().isEmpty()) return doc;
    QString text;
    try {
        text = decode(bytes);
    } catch (const Exception& e) {
        throw EFormatError(QStringLiteral("文档不是有效的 GB2312 文本：") + e.message());
    }
    // The text is already decoded: its declaration no longer applies.
    static const QRegularExpression declaration(QStringLiteral("^\\s*<\\?xml[^>]*\\?>"));
    text.remove(declaration);
    QXmlStreamReader r(text);
    int depth = 0;
    bool sawRoot = false, sawList = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++depth;
            if (depth == 1) {
                if (r.name() != u"Root") throw EFormatError(QStringLiteral("文档的根元素不是 Root。"));
                sawRoot = true;
            } else if (depth == 2) {
                // Depth 1 is the root, 2 a list, 3 an item: in <Root><PlanList><A
                // x="1"/></PlanList></Root>, A arrives at depth 3. Deeper elements are only
                // counted.
                if (r.name() == listName) sawList = true;
            } else if (depth == 3 && r.name().isEmpty() == false) {
                ListItem item;
                item.name = r.name().toString();
                for (const QXmlStreamAttribute& a : r.attributes()) item.attributes.append({a.name().toString(), a.value().toString()});
                doc.items.append(item);
            }
        } else if (r.isEndElement()) {
            --depth;
        }
    }
    // The loop also ends on malformed input, so the error is checked before the missing-list test;
    // otherwise a broken file would be reported as one without a list.
    if (r.hasError()) throw EFormatError(QStringLiteral("文档不是有效的 XML：%1（第%2行）").arg(r.errorString()).arg(r.lineNumber()));
    if (!sawRoot || !sawList) throw EFormatError(QStringLiteral("文档中没有 %1。").arg(listName));
    return doc;
}

QByteArray ListDocument::toBytes() const
{
    QString text;
    QXmlStreamWriter w(&text);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartElement(QStringLiteral("Root"));
    w.writeStartElement(m_listName);
    for (const ListItem& item : items) {
        w.writeEmptyElement(item.name);
        for (const auto& a : item.attributes) w.writeAttribute(a.first, a.second);
    }
    w.writeEndElement();
    w.writeEndElement();
    // A character GBK lacks is replaced and does not stop the write. Trimming leaves exactly one
    // line break after the declaration.
    return toGbk(QStringLiteral("<?xml version=\"1.0\" encoding=\"GB2312\"?>\n") + text.trimmed() + u'\n', GbkUnencodable::Replace);
}

ListItem* ListDocument::find(const QString& name)
{
    // The pointer leads into items, so adding or removing items makes it invalid. With duplicates
    // the first one is found, while remove() takes them all.
    for (ListItem& i : items)
        if (i.name == name) return &i;
    return nullptr;
}

const ListItem* ListDocument::find(const QString& name) const { return const_cast<ListDocument*>(this)->find(name); }

bool ListDocument::remove(const QString& name)
{
    return items.removeIf([&](const ListItem& i) { return i.name == name; }) > 0;
}

} // namespace orvia::service
