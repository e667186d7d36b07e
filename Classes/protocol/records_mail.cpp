/*
 * Defines the mail records; mail_item_storage is absent, having no DECLARE_RECORD.
 */
#include "Classes/protocol/records_mail.h"

DEFINE_RECORD(mail_item_info)
DEFINE_RECORD(qa_item_info)
