/*
 * Keeps a diagram as a tree of named nodes and converts it to and from GBK XML text. Loading
 * decodes the bytes and hands them to setText, which builds a whole new tree before it replaces
 * the current one; saving runs the other way through toText. Parents own their children, so node
 * pointers given out stay valid only while the document they belong to is kept.
 */
#include "framework/controls/flow/TXMLEntity.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Gbk.h"

#include <QFile>
#include <QIODevice>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace orvia::flow {

namespace {

// Text is written only for a node without children, the same rule getAttribute follows for an
// empty name. Attributes go out in list order, which keeps repeated output identical.
void writeNode(QXmlStreamWriter& writer, const TEntityNode& node)
{
    writer.writeStartElement(node.name);
    for (const auto& [key, value] : node.attributes)
        writer.writeAttribute(key, value);
    if (node.children.empty() && !node.text.isEmpty())
        writer.writeCharacters(node.text);
    for (const auto& child : node.children)
        writeNode(writer, *child);
    writer.writeEndElement();
}

[[noreturn]] void formatError(const QXmlStreamReader& reader, const QString& what)
{
    throw EFormatError(QStringLiteral("流程图格式错误（第 %1 行，第 %2 列）：%3")
                           .arg(reader.lineNumber())
                           .arg(reader.columnNumber())
                           .arg(what));
}

} // namespace

TXMLEntity::TXMLEntity(QIODevice* stream) : m_stream(stream) {}

QVariant TXMLEntity::getAttribute(const TEntityNode* node, const QString& name) const
{
    if (!node)
        node = m_document.get();
    if (!node)
        return {};
    if (name.toUpper() == QLatin1String("@@NAME"))
        return node->name;
    if (name.isEmpty())
        return node->children.empty() ? QVariant(node->text) : QVariant();
    for (const auto& [key, value] : node->attributes)
        if (key == name)
            return value;
    return {};
}

// Unlike getAttribute, a null node does not stand for the document element here: the call does
// nothing. An existing key keeps its position and only its value changes; a new key goes to the
// end.
void TXMLEntity::setAttribute(TEntityNode* node, const QString& name, const QString& value)
{
    if (!node)
        return;
    if (name.isEmpty()) {
        node->text = value;
        return;
    }
    for (auto& attribute : node->attributes)
        if (attribute.first == name) {
            attribute.second = value;
            return;
        }
    node->attributes.append({name, value});
}

void TXMLEntity::open()
{
    m_document.reset();
}

QString TXMLEntity::toText() const
{
    QString text;
    if (!m_document)
        return text;
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    writeNode(writer, *m_document);
    // The writer starts a document that has no declaration with a line break.
    if (text.startsWith(QLatin1Char('\n')))
        text.remove(0, 1);
    return text;
}

// File and stream are independent targets: with both set, both are written, the file first. A
// short write counts as a failure, and the file has been truncated by then.
void TXMLEntity::save()
{
    const QByteArray bytes = toGbk(toText());
    if (!m_fileName.isEmpty()) {
        QFile file(m_fileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            throw EWriteError(QStringLiteral("无法写入流程图文件 %1：%2").arg(m_fileName, file.errorString()));
    }
    if (m_stream && m_stream->write(bytes) != bytes.size())
        throw EWriteError(QStringLiteral("无法写入流程图：%1").arg(m_stream->errorString()));
}

// With both a file and a stream, the stream is read last and its document replaces the file's. A
// named file that does not exist is passed over without an error.
void TXMLEntity::load()
{
    if (!m_fileName.isEmpty() && QFile::exists(m_fileName)) {
        QFile file(m_fileName);
        if (!file.open(QIODevice::ReadOnly))
            throw EReadError(QStringLiteral("无法读取流程图文件 %1：%2").arg(m_fileName, file.errorString()));
        setText(fromGbk(file.readAll()));
    }
    if (m_stream) {
        // A seekable stream is read from its start wherever it stands; a sequential one cannot
        // seek and is read from its current point.
        if (!m_stream->isSequential())
            m_stream->seek(0);
        setText(fromGbk(m_stream->readAll()));
    }
}

// The tree grows in a local variable and current follows the open element, so an exception on the
// way discards the partial tree and leaves m_document untouched.
void TXMLEntity::setText(const QString& text)
{
    QXmlStreamReader reader(text);
    std::unique_ptr<TEntityNode> document;
    TEntityNode* current = nullptr;
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            // The document element counts as level 1, so level 200 is accepted and level 201
            // raises the error.
            if (++depth > MaxDepth)
                formatError(reader, QStringLiteral("节点嵌套超过 %1 层").arg(MaxDepth));
            auto node = std::make_unique<TEntityNode>();
            node->name = reader.name().toString();
            const auto attributes = reader.attributes();
            for (const auto& attribute : attributes)
                node->attributes.append({attribute.name().toString(), attribute.value().toString()});
            TEntityNode* raw = node.get();
            if (current) {
                node->parent = current;
                // The index is taken before the push, so it equals the child's final position;
                // nextSibling relies on that.
                node->index = int(current->children.size());
                current->children.push_back(std::move(node));
            } else {
                document = std::move(node);
            }
            current = raw;
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            current = current ? current->parent : nullptr;
            break;
        case QXmlStreamReader::Characters:
            // The reader may deliver one text in several pieces, so they are joined; pieces of
            // pure white space, such as indentation, are dropped.
            if (current && !reader.isWhitespace())
                current->text += reader.text();
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        formatError(reader, reader.errorString());
    m_document = std::move(document);
}

// A null node starts a new document: the old tree is destroyed, and pointers into it with it.
TEntityNode* TXMLEntity::addChild(TEntityNode* node, const QString& name)
{
    auto child = std::make_unique<TEntityNode>();
    child->name = name;
    TEntityNode* raw = child.get();
    if (!node) {
        m_document = std::move(child);
        return raw;
    }
    child->parent = node;
    child->index = int(node->children.size());
    node->children.push_back(std::move(child));
    return raw;
}

TEntityNode* TXMLEntity::firstChild(const TEntityNode* node) const
{
    if (!node)
        node = m_document.get();
    if (!node || node->children.empty())
        return nullptr;
    return node->children.front().get();
}

TEntityNode* TXMLEntity::nextSibling(const TEntityNode* node) const
{
    if (!node || !node->parent)
        return nullptr;
    // With three children, index 1 leads to position 2, while index 2 gives 3, which is past the
    // end and returns null.
    const auto next = std::size_t(node->index + 1);
    return next < node->parent->children.size() ? node->parent->children[next].get() : nullptr;
}

qint64 TXMLEntity::getSize() const
{
    return 0;
}

} // namespace orvia::flow
