#pragma once
// Storage of a flow diagram: a small element tree of nodes with ordered
// attributes, read from and written to GBK XML text. Attribute order is kept as
// set, so a diagram written twice gives the same bytes.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class QIODevice;

namespace orvia::flow {

// One element node of a stored diagram.
struct TEntityNode {
    QString name;
    QList<QPair<QString, QString>> attributes;
    QString text;
    TEntityNode* parent = nullptr;
    int index = 0; // position among the parent's children
    std::vector<std::unique_ptr<TEntityNode>> children;
};

// The storage interface the diagram elements write through and read from.
class TEntity {
public:
    virtual ~TEntity() = default;
    // The attribute `name` of `node` (the document element when node is null);
    // "@@NAME" gives the node's own name, an empty name its text. Missing: null.
    virtual QVariant getAttribute(const TEntityNode* node, const QString& name) const = 0;
    virtual void setAttribute(TEntityNode* node, const QString& name, const QString& value) = 0;
    virtual void open() = 0;
    virtual void save() = 0;
    virtual void load() = 0;
    virtual TEntityNode* addChild(TEntityNode* node, const QString& name) = 0;
    virtual TEntityNode* firstChild(const TEntityNode* node) const = 0;
    virtual TEntityNode* nextSibling(const TEntityNode* node) const = 0;
    bool isEnd(const TEntityNode* node) const { return node == nullptr; }
    virtual void clear() {}
    virtual qint64 getSize() const = 0;
};

class TXMLEntity : public TEntity {
public:
    // Nesting deeper than this is refused on reading: the text comes from the
    // account set's tables and must not drive the readers into deep recursion.
    static constexpr int MaxDepth = 200;

    explicit TXMLEntity(QIODevice* stream = nullptr);

    void setFileName(const QString& fileName) { m_fileName = fileName; }
    const QString& fileName() const { return m_fileName; }

    QVariant getAttribute(const TEntityNode* node, const QString& name) const override;
    void setAttribute(TEntityNode* node, const QString& name, const QString& value) override;
    void open() override;
    void save() override;
    void load() override;
    TEntityNode* addChild(TEntityNode* node, const QString& name) override;
    TEntityNode* firstChild(const TEntityNode* node) const override;
    TEntityNode* nextSibling(const TEntityNode* node) const override;
    qint64 getSize() const override;

    TEntityNode* documentElement() const { return m_document.get(); }

    // The document as text: two blanks of indent a level, no declaration.
    QString toText() const;
    // Replaces the document by the parsed text; a malformed text raises
    // EFormatError naming line and column and leaves the document as it was.
    void setText(const QString& text);

private:
    QString m_fileName;
    QIODevice* m_stream = nullptr;
    std::unique_ptr<TEntityNode> m_document;
};

} // namespace orvia::flow
