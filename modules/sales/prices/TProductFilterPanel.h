#pragma once
// The product filters of the price windows: the class tree ("全部", the
// classes, "未分类"), brand, category and series (with "000 全部"), an
// optional depot, the model (规格) and the make ("全部", "自制", "非自制").
// `changed` tells of every change made by the user, `depotChanged` of the
// depot's. RowFilter gives the filter on rows that carry the products'
// NoPath, BrdNo, BrdClsNo, PrdCatenaNo, PrdSpec and HomemadeMark.

#include <QSet>
#include <QWidget>
#include <optional>

class QComboBox;
class QLineEdit;
class QTreeWidget;
class QVBoxLayout;

namespace orvia {
class TADOConnection;
class TRadioGroup;
} // namespace orvia

namespace orvia::modules::sales {

class TProductFilterPanel : public QWidget {
    Q_OBJECT
public:
    TProductFilterPanel(const QString& treeCaption, bool withDepot, QWidget* parent = nullptr);

    QTreeWidget* TreeView = nullptr; // item data the class number, "-1" all, "-2" unclassified
    QComboBox *PPaiBox = nullptr, *PLeiBox = nullptr, *XLieBox = nullptr; // item data the number, "-1" all
    QComboBox* DepotBox = nullptr;                                       // none without a depot
    QLineEdit* QPrdSpec = nullptr;
    TRadioGroup* QHomemadeMark = nullptr;
    QVBoxLayout* Rows() const { return m_rows; }

    // Brands, categories, series (and depots) in use.
    void FillChoices(TADOConnection& connection);
    // Every class, or only those on the given paths' classes and their ancestors.
    void BuildClassTree(TADOConnection& connection, const std::optional<QSet<QString>>& used = std::nullopt);

    QString ClassNode() const;
    static QString ChoiceOf(const QComboBox* box);
    int Homemade() const; // 0 all, 1 made in house, 2 bought
    QString RowFilter() const;

Q_SIGNALS:
    void changed();
    void depotChanged();

private:
    void fillCombo(QComboBox* combo, TADOConnection& connection, const QString& sql);
    QVBoxLayout* m_rows = nullptr;
    bool m_filling = false;
};

} // namespace orvia::modules::sales
