#pragma once
// The strip above the set-up window's path grid: one centred section per kind
// of column, in the order the kinds first occur among the grid's shown
// columns ("路径条件" over the condition columns, "审批人" over the node
// columns, an empty one over the rest), each as wide as its columns with
// their borders. It follows the grid's sideways scrolling and width changes.

#include <QString>
#include <QWidget>
#include <vector>

namespace orvia {
class TDBGrid;
}

namespace orvia::modules::system {

class TPathHeaderStrip : public QWidget {
    Q_OBJECT
public:
    explicit TPathHeaderStrip(TDBGrid* grid, QWidget* parent);
    struct Section {
        QString caption;
        int width = 0;
    };
    // Made again from the grid's columns (after they were rebuilt or resized).
    void Rebuild();
    const std::vector<Section>& Sections() const { return m_sections; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TDBGrid* m_grid;
    std::vector<Section> m_sections;
};

} // namespace orvia::modules::system
