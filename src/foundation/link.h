// A circular doubly linked list whose nodes are embedded in the records that it lists.
#pragma once

struct Link {
    Link* prev;
    Link* next;
};

// Makes the head of an empty list.
inline void ClearLink(Link& head)
{
    head.prev = head.next = &head;
}

// The node's own links are left as they were.
inline void RemoveLink(Link& link)
{
    link.next->prev = link.prev;
    link.prev->next = link.next;
}

inline void InsertLinkBefore(Link& link, Link& before)
{
    link.next = &before;
    link.prev = before.prev;
    link.prev->next = &link;
    before.prev = &link;
}
