/*
 * Runs one load step and turns the exception it raised into text, so a caller can collect several
 * failures instead of stopping at the first.
 */
#include "editors/kit/StepError.h"
#include "base/OrvError.h"
#include "db/DbError.h"
#include <exception>

namespace orv::editors {

QString errorText(const std::function<void()>& step)
{
    // Only OrvError, db::DbError and std::exception are caught; any other thrown type propagates
    // to the caller.
    try {
        step();
    } catch (const OrvError& e) {
        return e.text();
    } catch (const db::DbError& e) {
        return e.text();
    } catch (const std::exception& e) {
        return QString::fromStdString(e.what());
    }
    return QString();
}

} // namespace orv::editors
