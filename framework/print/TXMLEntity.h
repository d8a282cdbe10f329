#pragma once
// The XML form of an entity, kept in memory as one document and read from and
// written to a file or a byte stream (a TAF200 row's XML text, the designer's
// clipboard and undo copies). Loading from a stream puts the text through the
// installation's own terms first, so captions stored with a standard term are
// shown with the user's.

#include "framework/print/TEntity.h"

#include <memory>
#include <utility>
#include <vector>

class QIODevice;

namespace orvia::print {

struct TXmlNode {
    QString Tag;
    std::vector<std::pair<QString, QString>> Attributes; // in the order written
    QString Text;
    std::vector<std::unique_ptr<TXmlNode>> Children;
    TXmlNode* Parent = nullptr;
};

class TXMLEntity : public TEntity {
public:
    static std::unique_ptr<TXMLEntity> CreateForFile(const QString& fileName);
    // The stream is not owned; Save writes at its current position.
    static std::unique_ptr<TXMLEntity> CreateForStream(QIODevice* stream);

    QVariant GetValue(TEntityNode node, const QString& name) const override;
    void SetValue(TEntityNode node, const QString& name, const QVariant& value) override;
    void Open() override;
    void Save() override;
    void Load() override;
    TEntityNode AddChild(TEntityNode parent, const QString& name) override;
    TEntityNode FirstChild(TEntityNode node) override;
    TEntityNode NextSibling(TEntityNode node) override;
    void Close() override {}
    qint64 GetSize() const override;

    // The document as XML text; parsing one (raises on text that is not well-formed XML).
    QString XmlText() const;
    void ParseXmlText(const QString& text);

private:
    TXMLEntity() = default;
    QString m_fileName;
    QIODevice* m_stream = nullptr;
    std::unique_ptr<TXmlNode> m_root;
};

// A value's stored text: booleans "True"/"False", reals with a point.
QString EntityText(const QVariant& value);
// The readings callers apply to stored text; a null variant keeps the default.
bool EntityBool(const QVariant& value, bool fallback);
int EntityInt(const QVariant& value, int fallback);
double EntityReal(const QVariant& value, double fallback);

} // namespace orvia::print
