#pragma once
// A stored report's document read into memory: an element's attributes, its
// own text and its children, as the report form and the stored-report view
// read them back.

#include <QString>
#include <QXmlStreamAttributes>
#include <memory>
#include <vector>

namespace orvia {

struct TXmlNode {
    QString Name;
    QXmlStreamAttributes Attributes;
    QString Text;
    std::vector<std::unique_ptr<TXmlNode>> Children;

    QString Attr(const QString& name) const { return Attributes.value(name).toString(); }
    bool Has(const QString& name) const { return Attributes.hasAttribute(name); }
    const TXmlNode* Child(const QString& name) const
    {
        for (const auto& c : Children)
            if (c->Name == name)
                return c.get();
        return nullptr;
    }
};

// The root element; raises Exception "报表文件格式错误：…" for a text that is no XML.
std::unique_ptr<TXmlNode> ParseReportDocument(const QString& text);
// "True" (in any case) or "1".
bool ReadDocumentBool(const QString& text);

} // namespace orvia
