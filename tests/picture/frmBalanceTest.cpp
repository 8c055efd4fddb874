/*
 * Drives frmBalance against a host that records what the dialog asks it to apply. A test moves
 * sliders, types into boxes or clicks buttons, the dialog turns that into host calls, and the test
 * compares them with the (type, channel, amount) triples it expects. Reading the record empties
 * it, so a comparison covers the calls made since the previous reading.
 */
#include "picture/ui/frmBalance.h"

#include "controls/ui/SliderPic.h"
#include "controls/ui/kivA3DButton.h"
#include "core/Language.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

namespace {

using Call = std::tuple<int, int, int>; // type, channel, amount

struct RecordingHost : picture::BalanceHost {
    std::vector<Call> calls;
    int ends = 0;
    void DoPicBalance(int type, int channel, int amount) override {
        calls.emplace_back(type, channel, amount);
    }
    void EndPicBalance() override { ++ends; }
    // Previews with no take() between them add up in one list, as the calls for 70 and 25 do
    // further down.
    std::vector<Call> take() { return std::exchange(calls, {}); }
};

class frmBalanceTest : public testing::Test {
protected:
    // The default locale is process-wide. US English gives numbers formatted through it a decimal
    // point, as in "0.32", and TearDown puts the system locale back.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // A drag of a slider to a position and the release, as the slider reports them.
    static void drag(frmBalance& d, int row, int position) {
        SliderPic* slider = d.sdpBalance[row];
        int newPosition = position;
        // The signal goes out before the slider moves, so CurPosition() still returns the old
        // position here; by MouseUp it returns the new one.
        emit slider->PositionChanged(slider->CurPosition(), newPosition);
        slider->setCurPosition(newPosition);
        emit slider->MouseUp(Qt::LeftButton, {}, 0, 0);
    }
    static void click(QWidget* control) {
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    }
    static QStringList boxes(const frmBalance& d) {
        return {d.txtBalance[0]->text(), d.txtBalance[1]->text(), d.txtBalance[2]->text()};
    }

    RecordingHost m_host;
};

TEST_F(frmBalanceTest, StartsUnchangedOnAllChannels) {
    frmBalance d(nullptr, m_host);
    EXPECT_EQ(d.windowTitle(), modTools::GetLangText(153));
    EXPECT_EQ(boxes(d), (QStringList{"50", "50", "1"}));
    for (SliderPic* slider : d.sdpBalance)
        EXPECT_EQ(slider->CurPosition(), 50);
    EXPECT_EQ(d.cboApply->count(), 4);
    EXPECT_EQ(d.cboApply->currentIndex(), 0);
    EXPECT_FALSE(d.chkAutoPreview_139->isChecked());
    d.cmdPreview_157_Click();
    EXPECT_TRUE(m_host.take().empty());
}

TEST_F(frmBalanceTest, PreviewAppliesTheChangedRowsOnTheChosenChannel) {
    frmBalance d(nullptr, m_host);
    d.show();
    drag(d, 1, 80);
    EXPECT_EQ(boxes(d), (QStringList{"50", "80", "1"}));
    click(d.cmdPreview_157);
    // The type is the row and the channel is the index in cboApply. Rows 0 and 2 have not moved,
    // so they cause no call.
    EXPECT_EQ(m_host.take(), (std::vector<Call>{{1, 0, 80}}));
    // Each preview applies only what changed since the last one.
    drag(d, 0, 70);
    click(d.cmdPreview_157);
    drag(d, 2, 25);
    EXPECT_EQ(d.txtBalance[2]->text(), QStringLiteral("0.32"));
    click(d.cmdPreview_157);
    EXPECT_EQ(m_host.take(), (std::vector<Call>{{0, 0, 70}, {2, 0, 25}}));

    // A new channel applies every row on it.
    d.cboApply->setCurrentIndex(1);
    // Qt emits activated only when the user picks an entry, not for setCurrentIndex, so the test
    // has to emit it.
    emit d.cboApply->activated(1);
    click(d.cmdPreview_157);
    EXPECT_EQ(m_host.take(), (std::vector<Call>{{0, 1, 70}, {1, 1, 80}, {2, 1, 25}}));
}

TEST_F(frmBalanceTest, TypedValuesMoveTheSlidersWithinTheirRange) {
    frmBalance d(nullptr, m_host);
    d.txtBalance[0]->setText(QStringLiteral("250"));
    d.txtBalance_LostFocus(0);
    d.txtBalance[1]->setText(QStringLiteral("abc"));
    d.txtBalance_LostFocus(1);
    d.txtBalance[2]->setText(QStringLiteral("0.32"));
    d.txtBalance_LostFocus(2);
    // 250 is cut to the slider's maximum and written back as 100. Text that is no number stays in
    // its box but counts as position 0, and 0.32 maps back to position 25.
    EXPECT_EQ(boxes(d), (QStringList{"100", "abc", "0.32"}));
    d.cmdPreview_157_Click();
    EXPECT_EQ(m_host.take(), (std::vector<Call>{{0, 0, 100}, {1, 0, 0}, {2, 0, 25}}));
}

TEST_F(frmBalanceTest, AutoPreviewRunsAtEveryReleaseAndHidesThePreviewButton) {
    frmBalance d(nullptr, m_host);
    d.show();
    drag(d, 0, 60);
    EXPECT_TRUE(m_host.take().empty());
    d.chkAutoPreview_139->click();
    EXPECT_FALSE(d.cmdPreview_157->isVisible());
    drag(d, 1, 40);
    // Row 0 was released before the box was ticked, yet its change was still pending and is
    // applied along with row 1.
    EXPECT_EQ(m_host.take(), (std::vector<Call>{{0, 0, 60}, {1, 0, 40}}));
    d.chkAutoPreview_139->click();
    EXPECT_TRUE(d.cmdPreview_157->isVisible());
}

TEST_F(frmBalanceTest, CancelDropsThePreviewAndOkKeepsIt) {
    {
        frmBalance d(nullptr, m_host);
        d.show();
        click(d.cmdOK_908);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(m_host.ends, 0);
    }
    frmBalance d(nullptr, m_host);
    d.show();
    click(d.cmdCancel_909);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    // Both dialogs share m_host, so this count also covers the first dialog's destruction at the
    // end of its block.
    EXPECT_EQ(m_host.ends, 1);
}

} // namespace
