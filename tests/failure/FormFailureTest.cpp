// SPDX-License-Identifier: MIT
// What the user sees when a press fails: one message box naming the failure,
// the partial figure behind it, and after it is dismissed a window that takes
// the next press and draws the whole figure.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include "app/PlotForm.h"
#include "support/FailingSurface.h"
#include "support/FormTest.h"
#include "support/MessageBoxWatcher.h"
#include "support/PressStages.h"
#include "picture/PictureBox.h"

namespace {

using Rule = FailingSurface::Rule;

// PlotForm with a failing surface in front of Picture1's own.
class FailingPlotForm final : public PlotForm {
  public:
    explicit FailingPlotForm(Rule rule) : failing_(PlotForm::pictureSurface(), rule) {}

  protected:
    Surface& pictureSurface() override { return failing_; }

  private:
    FailingSurface failing_;
};

struct FormCase {
    const char* name;
    Rule rule;
    const char* message;
};

std::string caseName(const testing::TestParamInfo<FormCase>& info) {
    return info.param.name;
}

class FailedPressOnTheForm : public FormTest, public testing::WithParamInterface<FormCase> {
  protected:
    void SetUp() override { showForm(form_); }

    FailingPlotForm form_{GetParam().rule};
};

TEST_P(FailedPressOnTheForm, ShowsOneMessageThenTakesTheNextPress) {
    const FormCase& c = GetParam();
    const QImage partial = figureLikePicture(c.rule);
    const QImage whole = figureLikePicture();

    MessageBoxWatcher watcher(picture_);
    press();

    ASSERT_EQ(watcher.seen().size(), 1u);
    const SeenBox& box = watcher.seen().front();
    EXPECT_EQ(box.title, QStringLiteral("Form1"));
    EXPECT_EQ(box.text.toStdString(), c.message);
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    // Read out as an alert: its title, then the text that names the failure.
    EXPECT_EQ(box.role, QAccessible::AlertMessage);
    EXPECT_EQ(box.accessibleName, QStringLiteral("Form1"));
    EXPECT_EQ(box.accessibleTexts, QStringList{QString::fromLatin1(c.message)});
    EXPECT_EQ(box.pictureBehind, partial) << "the message does not show what was drawn";

    // Dismissed: nothing modal is left, and what was drawn stays.
    QTest::qWait(0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(form_.isVisible());
    EXPECT_TRUE(com1_->isEnabled());
    EXPECT_EQ(picture(), partial);

    // The next press runs clean from the beginning and completes the figure.
    press();
    EXPECT_EQ(watcher.seen().size(), 1u) << "a clean press showed a message";
    EXPECT_EQ(picture(), whole);
}

const FormCase kFormCases[] = {
    {"ScaleBeforeAnything", Rule{1, Operation::Scale, 0},
     "The operation Scale failed on Picture1."},
    {"TickLabelPrint", Rule{3, Operation::Print, stageSpan(Stage::TickMarks).first},
     "The operation Print failed on Picture1."},
    {"CubicPoint", Rule{2000, Operation::PSet, stageSpan(Stage::Cubic).first},
     "The operation PSet failed on Picture1."},
    {"MarkCircle", Rule{2, Operation::Circle, 0}, "The operation Circle failed on Picture1."},
    {"LastHatchLine", Rule{kOperationsPerPress, std::nullopt, 0},
     "The operation Line failed on Picture1."},
};

INSTANTIATE_TEST_SUITE_P(InjectedFailures, FailedPressOnTheForm, testing::ValuesIn(kFormCases),
                         caseName);

// The box's icon and button wait for the window's first frame, not for a
// press: the start does not pay for them, and a press short of memory finds them.
TEST(FailureBox, IsReadyOnceTheFirstFrameIsOutBeforeAnyPress) {
    PlotForm form;
    const auto* box = form.findChild<QMessageBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon) << "looked up before the window was shown";
    form.show();
    ASSERT_TRUE(QTest::qWaitFor([box] {
        return box->icon() == QMessageBox::Critical;
    })) << "not looked up once the first frame was out";
    EXPECT_NE(box->button(QMessageBox::Ok), nullptr);
}

}  // namespace
