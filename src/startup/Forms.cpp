/*
 * Lists the forms created so far, in a fixed order. The pointers are borrowed: they hold only
 * while Forms keeps those objects.
 */
#include "startup/Forms.h"

#include "screen/TavoForm.h"
#include "settings/Einst.h"
#include "show/Tour.h"
#include "startup/ControlForm.h"

Forms::Forms() = default;
Forms::~Forms() = default;

std::vector<Form*> Forms::all() const
{
    std::vector<Form*> created;
    if (tavoForm)
        created.push_back(tavoForm.get());
    if (einst)
        created.push_back(einst.get());
    if (controlForm)
        created.push_back(controlForm.get());
    return created;
}
