// GSL's default error handler aborts the process, for example when its
// complex polynomial solver does not converge on an input. A benchmark must
// survive that and go on, so the handler is switched off for the whole run;
// the peers' status codes are then returned as usual.
#include <gsl/gsl_errno.h>

namespace {

const bool handlerOff = [] {
    gsl_set_error_handler_off();
    return true;
}();

}  // namespace
