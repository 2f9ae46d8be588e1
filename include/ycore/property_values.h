/* YCore: the standard values of a member as name-value pairs, and the stored property
   values of an object captured into a property bag or copied onto another object. */
#ifndef YCORE_PROPERTY_VALUES_H
#define YCORE_PROPERTY_VALUES_H

#include "ycore/base.h"
#include "ycore/member.h"
#include "ycore/pair.h"
#include "ycore/type.h"

Y_BEGIN_DECLS

/* Standard values of a member of type hType with the given attributes and table: the
   table's rows with StdValues, else an enum type's constants, else False and True for the
   Boolean type, else none. */

/* The number of standard values. */
Y_API YResult YTypeGetStdValueCount(HYType hType, YAttributes attributes,
                                    const YStdValueRecord *arStdValues, int32_t stdValueCount,
                                    int32_t *pValue);
/* The standard value at index as a new pair (dispose with YNameValuePairDispose); for the
   Boolean type index 0 is False and 1 True. */
Y_API YResult YTypeGetStdValue(HYType hType, YAttributes attributes,
                               const YStdValueRecord *arStdValues, int32_t stdValueCount,
                               int32_t index, YNameValuePair *pValue);
/* All standard values as a new array of pairs (null for none): the caller disposes each
   pair and frees the array. The Boolean type lists True, then False. */
Y_API YResult YTypeGetStdValues(HYType hType, YAttributes attributes,
                                const YStdValueRecord *arStdValues, int32_t stdValueCount,
                                YNameValuePair **parValues, int32_t *pValueCount);

/* Writes into the bag, by display name, every stored property with a declared default
   whose value departs from it, level by level from the root type. */
Y_API YResult YTypeCapturePropertyValues(HYType hType, HYObject hObject,
                                         HYPropertyBag hProperties);
/* Makes the stored properties of hDstObject equal to those of hSrcObject, raising
   PropertyChanged on the destination for each Public property it assigns or clears. */
Y_API YResult YTypeCopyPropertyValues(HYType hType, HYObject hDstObject, HYObject hSrcObject);

Y_END_DECLS

#endif
