// SPDX-License-Identifier: MIT
#include "app/PlotApplication.h"
#include "app/PlotForm.h"
int main(int argc, char* argv[]) {
    PlotApplication app(argc, argv);
    PlotForm form;
    form.show();
    return app.exec();  // NOLINT(readability-static-accessed-through-instance)
}
