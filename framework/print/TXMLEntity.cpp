/*
 * Holds a print template as a tree of nodes and moves it between memory and XML text in a file or
 * a stream, whichever the entity was created for. Load replaces the whole tree through
 * ParseXmlText, and Save writes out what XmlText makes of it. Parents own their children, so a
 * node handed out is valid only until its tree is replaced. Values are stored as text: EntityText
 * produces it, and EntityBool, EntityInt and EntityReal read it back with a fallback.
 */
#include "framework/print/TXMLEntity.h"

#include "platform/core/Exceptions.h"

#include <QFile>
#include <QIODevice>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace orvia::print {

namespace {

// Reading with a null node means the root; SetValue ignores a null node instead.
const TXmlNode* attributeOwner(const TXmlNode* node, const TXmlNode* root) { return node ? node : root; }

void writeNode(QXmlStreamWriter& out, const TXmlNode& node)
{
    out.writeStartElement(node.Tag);
    for (const auto& [name, value] : node.Attributes) out.writeAttribute(name, value);
    if (!node.Text.isEmpty()) out.writeCharacters(node.Text);
    for (const auto& child : node.Children) writeNode(out, *child);
    out.writeEndElement();
}

} // namespace

std::unique_ptr<TXMLEntity> TXMLEntity::CreateForFile(const QString& fileName)
{
    std::unique_ptr<TXMLEntity> e(new TXMLEntity);
    e->m_fileName = fileName;
    return e;
}

// Load and Save test m_stream before the file name. Neither opens the stream, so it must be open
// already.
std::unique_ptr<TXMLEntity> TXMLEntity::CreateForStream(QIODevice* stream)
{
    std::unique_ptr<TXMLEntity> e(new TXMLEntity);
    e->m_stream = stream;
    return e;
}

// An empty name asks for the text, which a node with children reports as empty. "@@Name" in any
// letter case gives the tag, while attribute names must match exactly. A missing attribute gives a
// null value, which the Entity readers turn into their fallback.
QVariant TXMLEntity::GetValue(TEntityNode node, const QString& name) const
{
    const TXmlNode* n = attributeOwner(node, m_root.get());
    if (!n) return {};
    if (name.isEmpty()) return n->Children.empty() ? n->Text : QString();
    if (name.compare(QLatin1String("@@Name"), Qt::CaseInsensitive) == 0) return n->Tag;
    for (const auto& [key, value] : n->Attributes)
        if (key == name) return value;
    return {};
}

void TXMLEntity::SetValue(TEntityNode node, const QString& name, const QVariant& value)
{
    if (!node) return;
    if (name.isEmpty()) {
        node->Text = EntityText(value);
        return;
    }
    auto& attrs = node->Attributes;
    auto it = std::find_if(attrs.begin(), attrs.end(), [&](const auto& a) { return a.first == name; });
    // A null value removes the attribute; a changed one keeps its place in the written order.
    if (value.isNull()) {
        if (it != attrs.end()) attrs.erase(it);
        return;
    }
    if (it != attrs.end())
        it->second = EntityText(value);
    else
        attrs.emplace_back(name, EntityText(value));
}

// Nothing to do here: reading happens in Load.
void TXMLEntity::Open() {}

QString TXMLEntity::XmlText() const
{
    QString text;
    QXmlStreamWriter out(&text);
    out.setAutoFormatting(true);
    out.writeStartDocument();
    if (m_root) writeNode(out, *m_root);
    out.writeEndDocument();
    return text;
}

// The old tree goes first and the new one is kept only after a parse without errors, so a failure
// leaves the entity empty, not half filled. Nodes obtained earlier are invalid either way.
void TXMLEntity::ParseXmlText(const QString& text)
{
    m_root.reset();
    // An empty stored form is a template without elements.
    if (text.trimmed().isEmpty()) return;
    QXmlStreamReader in(text);
    std::unique_ptr<TXmlNode> root;
    // The innermost open element; null before the root starts and after it ends.
    TXmlNode* current = nullptr;
    while (!in.atEnd()) {
        switch (in.readNext()) {
        case QXmlStreamReader::StartElement: {
            auto node = std::make_unique<TXmlNode>();
            node->Tag = in.name().toString();
            for (const QXmlStreamAttribute& a : in.attributes()) node->Attributes.emplace_back(a.name().toString(), a.value().toString());
            node->Parent = current;
            // Taken before the move below, which empties node.
            TXmlNode* raw = node.get();
            if (current)
                current->Children.push_back(std::move(node));
            else
                root = std::move(node);
            current = raw;
            break;
        }
        case QXmlStreamReader::EndElement: current = current ? current->Parent : nullptr; break;
        case QXmlStreamReader::Characters:
            // Text may arrive in several pieces, so it is appended. Blank pieces are dropped,
            // which keeps the indentation XmlText adds out of the node texts.
            if (current && !in.isWhitespace()) current->Text += in.text();
            break;
        default: break;
        }
    }
    // The loop also ends on an error, so this check is what tells broken XML from a finished
    // document.
    if (in.hasError()) throw Exception(QStringLiteral("打印模板不是正确的XML：") + in.errorString());
    m_root = std::move(root);
}

void TXMLEntity::Load()
{
    if (m_stream) {
        // Rewinding lets a second Load read the whole content again; a sequential device cannot
        // seek.
        if (m_stream->isSequential() == false) m_stream->seek(0);
        const QByteArray bytes = m_stream->readAll();
        // The stored form keeps the words as designed; the user's own terms
        // replace them only where a caption is shown or printed.
        ParseXmlText(QString::fromUtf8(bytes));
        return;
    }
    QFile file(m_fileName);
    // A file that does not exist yet counts as an empty template; one that exists but cannot be
    // opened is an error.
    if (!file.exists()) {
        m_root.reset();
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("无法读取打印模板文件：") + m_fileName);
    ParseXmlText(QString::fromUtf8(file.readAll()));
}

void TXMLEntity::Save()
{
    const QByteArray bytes = XmlText().toUtf8();
    if (m_stream) {
        m_stream->write(bytes);
        return;
    }
    QFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw Exception(QStringLiteral("无法保存打印模板文件：") + m_fileName);
}

// Without a parent the new node becomes the root, and the previous tree is destroyed with all its
// nodes.
TEntityNode TXMLEntity::AddChild(TEntityNode parent, const QString& name)
{
    auto node = std::make_unique<TXmlNode>();
    node->Tag = name;
    TXmlNode* raw = node.get();
    if (parent) {
        node->Parent = parent;
        parent->Children.push_back(std::move(node));
    } else {
        m_root = std::move(node);
    }
    return raw;
}

TEntityNode TXMLEntity::FirstChild(TEntityNode node)
{
    TXmlNode* n = node ? node : m_root.get();
    return n && !n->Children.empty() ? n->Children.front().get() : nullptr;
}

// Searches the parent's list for the node, so each step costs time in proportion to the number of
// siblings. The root and a last child give null.
TEntityNode TXMLEntity::NextSibling(TEntityNode node)
{
    if (!node || !node->Parent) return nullptr;
    auto& siblings = node->Parent->Children;
    for (size_t i = 0; i + 1 < siblings.size(); ++i)
        if (siblings[i].get() == node) return siblings[i + 1].get();
    return nullptr;
}

// The size is the number of lines in the XML, so three line breaks count as 4. Each call writes
// out the whole tree.
qint64 TXMLEntity::GetSize() const { return XmlText().count(u'\n') + 1; }

QString EntityText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 is stored as "0.3".
    case QMetaType::Float: return QString::number(value.toDouble(), 'g', 15);
    default: return value.toString();
    }
}

// Accepts True and False in any letter case, then numbers: "1" is true, "0" false, and "abc" or an
// empty text gives the fallback.
bool EntityBool(const QVariant& value, bool fallback)
{
    if (value.isNull()) return fallback;
    const QString t = value.toString().trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    bool ok = false;
    const double n = t.toDouble(&ok);
    return ok ? n != 0 : fallback;
}

// Only whole numbers within int's range count: " 7 " gives 7, while "12.5" gives the fallback and
// is not rounded.
int EntityInt(const QVariant& value, int fallback)
{
    if (value.isNull()) return fallback;
    bool ok = false;
    const int n = value.toString().trimmed().toInt(&ok);
    return ok ? n : fallback;
}

// The decimal sign is a point whatever the system's locale, as EntityText writes it; "1,5" gives
// the fallback.
double EntityReal(const QVariant& value, double fallback)
{
    if (value.isNull()) return fallback;
    bool ok = false;
    const double n = value.toString().trimmed().toDouble(&ok);
    return ok ? n : fallback;
}

} // namespace orvia::print
