#pragma once
// Trees filled from rows of a key, a parent key and a text column into a tree
// view of a form: the class trees of code-table forms, selection dialogs and
// report catalogues. The object is not a control: the form creates it over its
// tree view, sets the field names and calls Fill.
//
//     TDBTreeOnceFill classes(&productClasses, tree);   // fills on every open
//     classes.KeyField = "ClsNo"; classes.ParentField = "ParentClsNo"; classes.DisplayField = "ClsNm";
//     classes.SortField = "ListSn";
//     classes.Fill();
//
//     TDBTreeMoreFill catalogue(tree);                  // one level at a time
//     catalogue.Read = [&](const QString& sql) { ...open sql, return its rows... };
//     catalogue.SetSourceSQL("select ... from TAF068");
//     catalogue.Fill();
//
// TDBTreeOnceFill builds the whole tree whatever the order of the rows (a
// parent found later is created first and reused; a parent the rows lack
// makes a root). TDBTreeMoreFill reads the roots with their child counts and
// each node's children when it is first expanded, so only nodes with
// children show an expand arrow.

#include "platform/core/Variant.h"
#include "platform/db/DataSet.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

namespace orvia {

class Recordset;
class TDBTreeView;
struct TTreeRow;

class TDBTree : public QObject {
public:
    TDBTree(TDataSet* dataSet, TDBTreeView* tree);
    ~TDBTree() override;

    QString KeyField;
    QString DisplayField;
    QString ParentField;
    // A column whose value is kept with each node ("Type", "NodeType"...); empty: none.
    QString ExtraField;
    // The sort of the rows before nodes are added ("ListSn"); empty: as read.
    QString SortField;

    virtual void Fill() {}
    // Reads the children of the node of an ID again.
    virtual void RefreshNode(const QString& id) { Q_UNUSED(id); }
    // Expands the nodes of a path of IDs ("/1/11/112/") and selects the last.
    virtual void ExpandPath(const QString& path, bool expandLast);
    // Builds the path of an ID from its parents and expands it.
    virtual void LocateID(const QString& id, bool expandLast) { Q_UNUSED(id); Q_UNUSED(expandLast); }

    void ClearNodes();
    // The ID of the selected node; null when none is selected.
    Variant GetSelectedID() const;
    int FindNodeByID(const QString& id) const;
    Variant GetNodeID(int node) const;
    Variant GetNodeExtra(int node) const;
    // "/root/.../node/".
    QString GetNodePath(int node) const;
    // The same, listing only the ancestors whose extra value equals the node's.
    QString GetNodeKindPath(int node) const;
    static QStringList SplitPath(const QString& path);

    TDBTreeView* Tree() const { return m_tree; }

protected:
    TDataSet* m_dataSet;
    TDBTreeView* m_tree;
};

class TDBTreeOnceFill : public TDBTree {
public:
    // Fills whenever the dataset opens and empties the tree when it closes.
    TDBTreeOnceFill(TDataSet* dataSet, TDBTreeView* tree);
    void Fill() override;

private:
    Event<TDataSet&>::Connection m_afterOpen, m_afterClose;
};

class TDBTreeMoreFill : public TDBTree {
public:
    explicit TDBTreeMoreFill(TDBTreeView* tree);

    // Runs a select and gives its rows (the form reads them on its connection).
    std::function<std::shared_ptr<Recordset>(const QString& sql)> Read;
    // The select whose rows the tree shows (the source dataset's text).
    void SetSourceSQL(const QString& sql) { m_sql = sql; }
    const QString& SourceSQL() const { return m_sql; }

    // The statements of the reads: the fields with the child count, the
    // condition of the roots (rows whose parent is no row's key) and of a
    // node's children.
    QString StatementFor(const QString& condition, const QString& fields) const;
    QString CountedFields() const;
    QString RootCondition() const;
    QString ChildCondition(const QString& parentId) const;

    void Fill() override;
    void RefreshNode(const QString& id) override;
    void LocateID(const QString& id, bool expandLast) override;
    // The number of reads so far (roots, children, parent look-ups).
    int ReadCount() const { return m_reads; }

private:
    std::vector<TTreeRow> readRows(const QString& condition);

    QString m_sql;
    int m_reads = 0;
};

} // namespace orvia
