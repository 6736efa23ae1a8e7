import { LockKeyhole } from "lucide-react";
import { BrandBlock } from "../widgets/BrandBlock";
import { APP_VERSION, NAV_ITEMS, type PageId } from "./navigation";

interface SidebarProps {
  activePage: PageId;
  onNavigate(page: PageId): void;
  onLock(): void;
}

export function Sidebar({ activePage, onNavigate, onLock }: SidebarProps) {
  return (
    <aside>
      <BrandBlock className="brand" iconSize={22} tagline="DESKTOP JOURNAL" />
      <nav>
        {NAV_ITEMS.map(({ id, label, icon: Icon }) => (
          <button
            key={id}
            type="button"
            className={id === activePage ? "active" : undefined}
            aria-current={id === activePage ? "page" : undefined}
            onClick={() => onNavigate(id)}
          >
            <Icon size={17} />
            {label}
          </button>
        ))}
      </nav>
      <button type="button" className="lock-now" onClick={onLock}>
        <LockKeyhole size={14} /> Kunci jurnal
      </button>
      <div className="aside-foot">
        <small>ENCRYPTED DATABASE</small>
        <b>
          <i /> Offline &amp; terkunci
        </b>
        <span>v{APP_VERSION}</span>
      </div>
    </aside>
  );
}
