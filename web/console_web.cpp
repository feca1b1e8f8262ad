// The report on the page: emscripten's stdout hands each line to the
// page's print (web/page/report.js), which keeps it, with the attribute
// current when it was written, for the report panel, the saved report and
// the last block's rows. Only the attribute is set from here.
#include <emscripten.h>

#include "report/console.h"
#include "report/report.h"

// The report flushes every call, so each line reaches the page (and takes
// the attribute current when it was written) before the call returns.
bool stdoutIsTerminal() {
    return true;
}

void preparePlatformConsole() {}

EM_JS(void, pageSetAttribute, (int attribute), {
    if (Module.report) {
        Module.report.attribute = attribute;
    }
});

void setReportColour(unsigned short attribute) {
    pageSetAttribute(attribute);
}
