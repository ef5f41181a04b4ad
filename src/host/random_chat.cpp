/*
 * Each file that opens gets a command and fills a RandomChat of its own. One handler serves all
 * the commands and finds its chat by the digit that ends the command's name. It says one entry per
 * call, following a shuffled order, so none comes again until the round is over.
 */
#include "host/random_chat.h"

#include "client/client.h"
#include "client/forward.h"
#include "foundation/command.h"
#include "foundation/filesystem.h"
#include "foundation/random.h"
#include "foundation/text.h"
#include "os/files.h"

#include <cstring>
#include <numeric>
#include <utility>

namespace {

constexpr int RANDOM_CHAT_FILES = 10;
constexpr int MAX_LINES = 64;
constexpr int MAX_LINE_LENGTH = 63;

struct RandomChat {
    char command[sizeof "say_rand0"];
    char lines[MAX_LINES][MAX_LINE_LENGTH + 1];
    int count;
    int order[MAX_LINES];
    int next; // in `order`
};

RandomChat random_chats[RANDOM_CHAT_FILES];

// A line that is too long goes on as the next.
void ReadLines(RandomChat& chat, FILE* file)
{
    // A line of 100 characters becomes two entries, of 63 and 37.
    while (chat.count < MAX_LINES && std::fgets(chat.lines[chat.count], MAX_LINE_LENGTH + 1, file)) {
        char* line = chat.lines[chat.count];
        std::size_t length = std::strcspn(line, "\n");
        if (length > 0 && line[length - 1] == '\r')
            length--;
        line[length] = '\0';
        // An empty line leaves the count alone, so the next read overwrites it.
        chat.count += length > 0;
    }
}

void Shuffle(RandomChat& chat)
{
    std::iota(chat.order, chat.order + chat.count, 0);
    for (int i = 0; i < chat.count - 1; i++)
        std::swap(chat.order[i], chat.order[i + COM_Random() % (chat.count - i)]);
}

void Host_Say_rand_f()
{
    RandomChat& chat = random_chats[std::string_view(Cmd_Argv(0)).back() - '0'];
    // A file without text still has its command; returning here also keeps the modulo below from
    // dividing by zero.
    if (chat.count == 0 || cls.state != CLIENT_CONNECTED)
        return;

    // Each round is shuffled afresh, so the last entry of one may open the next.
    if (chat.next == 0)
        Shuffle(chat);
    CL_SendStringCommand(COM_FormatTemp("say %s", chat.lines[chat.order[chat.next]]));
    chat.next = (chat.next + 1) % chat.count;
}

} // namespace

void Host_InitRandomChat()
{
    for (int number = 0; number < RANDOM_CHAT_FILES; number++) {
        const os::File file = os::OpenForReading(COM_FormatTemp("%s/msgrand%d.txt", com_gamedir, number));
        if (!file)
            continue;

        RandomChat& chat = random_chats[number];
        COM_FormatString(chat.command, "say_rand%d", number);
        Cmd_AddCommand(chat.command, Host_Say_rand_f);
        ReadLines(chat, file.get());
    }
}
