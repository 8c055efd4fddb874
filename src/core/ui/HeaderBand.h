#pragma once
// The white band across the top of the help window and the about box, with the program's picture
// and an icon at its right end.
#include <QIcon>
#include <QWidget>

class HeaderBand : public QWidget {
    Q_OBJECT
public:
    HeaderBand(QWidget* parent, const QIcon& icon);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon m_icon;
};
