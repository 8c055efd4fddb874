#pragma once
// A small page with a vertical scroll bar drawn in the seven scrollbar colours, as a browser that
// knows those style properties shows the preview page: arrow, 3-D light, highlight, face, shadow,
// dark shadow and track, in the order of the scrollbar colour fields.
#include <QWidget>

#include <array>

class ScrollbarPreview : public QWidget {
    Q_OBJECT
public:
    explicit ScrollbarPreview(QWidget* parent = nullptr);

    void setColors(const std::array<qint64, 7>& colors);
    const std::array<qint64, 7>& colors() const { return m_colors; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<qint64, 7> m_colors{};
};
