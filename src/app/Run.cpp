/*
 * Ties one run together: start enters Main through the program's dispatch, mirrorOnOtherOutputs
 * then adds mirrors of the show, and closeForms asks loaded forms to close.
 */
#include "app/Run.h"

#include "app/OutputMirrors.h"
#include "app/ProgramEntry.h"
#include "runtime/controls/Form.h"
#include "runtime/files/LocalPath.h"
#include "runtime/time/Trace.h"

Run::Run(Platform& platform, Scheduler& scheduler)
    : program(platform, scheduler)
{
}

// Defined here because unique_ptr needs the complete OutputMirrors to delete it.
Run::~Run() = default;

bool Run::traceTo(const QString& path, bool append, QString* error)
{
    m_trace = Trace::open(LocalPath::toBytes(path), append, error);
    program.setTrace(m_trace.get());
    return m_trace != nullptr;
}

void Run::start(const RunMode& mode)
{
    program.dispatch([&] { ProgramEntry::Main(program, globals, forms, mode); });
}

void Run::closeForms()
{
    for (Form* form : forms.all())
        if (form->isLoaded())
            form->requestClose();
}

void Run::mirrorOnOtherOutputs(bool fill)
{
    // Call after start: without a visible full-screen show forRun returns null.
    m_mirrors = OutputMirrors::forRun(forms.tavoForm.get(), fill);
}
