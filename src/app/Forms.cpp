/*
 * Lists the forms that exist, in a fixed order and without the tour.
 */
#include "app/Forms.h"

#include "options/Einst.h"
#include "preview/ControlForm.h"
#include "show/TavoForm.h"
#include "show/Tour.h"

// Defined here because unique_ptr can delete only complete types, which the header merely
// declares.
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
